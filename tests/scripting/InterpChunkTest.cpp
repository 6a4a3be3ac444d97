// The Lua text of the juvInterp shorthand functions, byte for byte.
#include <core/host/Script.h>
#include <scripting/InterpBinding.h>

#include <gtest/gtest.h>
#include <string>

// Checks that registerInterpToLua returns the exact expected text, so any change of order, spacing
// or punctuation in the chunk fails this test.
TEST(InterpChunk, TwelveShorthandDefinitionsInOrder)
{
    // Ends any Script instance an earlier test left before the next line asks for one.
    Script::shutdown();
    // Only the returned text is checked here, not what the Lua state holds afterwards.
    const std::string chunk = registerInterpToLua(Script::instance()->luaState());
    // Ends the instance again so the next test does not begin from this one's state.
    Script::shutdown();
    // The adjacent literals join into one string of twelve functions: Linear, OneShot and Smooth,
    // each in 1, 3, 4 and Quat forms. Each sets loop to 0 when it is nil or false, then passes
    // every argument to juvInterp.<name>:new. For example, Linear1(5, 2) returns
    // juvInterp.Linear1:new(5, 2, 0).
    const std::string expected = "function Linear1(x, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.Linear1:new(x, dur, loop); end;"
                                 "function Linear3(x, y, z, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.Linear3:new(x, y, z, dur, loop); end;"
                                 "function Linear4(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.Linear4:new(x, y, z, w, dur, loop); end;"
                                 "function LinearQuat(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.LinearQuat:new(x, y, z, w, dur, loop); end;"
                                 "function OneShot1(x, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.OneShot1:new(x, dur, loop); end;"
                                 "function OneShot3(x, y, z, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.OneShot3:new(x, y, z, dur, loop); end;"
                                 "function OneShot4(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.OneShot4:new(x, y, z, w, dur, loop); end;"
                                 "function OneShotQuat(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.OneShotQuat:new(x, y, z, w, dur, loop); end;"
                                 "function Smooth1(x, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.Smooth1:new(x, dur, loop); end;"
                                 "function Smooth3(x, y, z, dur, loop) if not loop then loop=0; end; return "
                                 "juvInterp.Smooth3:new(x, y, z, dur, loop); end;"
                                 "function Smooth4(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.Smooth4:new(x, y, z, w, dur, loop); end;"
                                 "function SmoothQuat(x, y, z, w, dur, loop) if not loop then loop=0; end; "
                                 "return juvInterp.SmoothQuat:new(x, y, z, w, dur, loop); end;";
    // On a mismatch both strings are printed whole, each on one line, since neither holds a
    // newline.
    EXPECT_EQ(chunk, expected);
}
