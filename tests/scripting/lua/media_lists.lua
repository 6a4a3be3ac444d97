-- The media-list containers over a recording player: stepping and selecting on three-entry and
-- empty lists, names, showing and hiding with their redraws, the titles' index against the kind on
-- screen, charts closed without a menu, the shared player's playback and 64-bit positions, and the
-- state lines replayed.

test.mediaLists({ "Moon", "Mars", "Mars" }, { "Sun", "Comet", "unreadable" }, {})

-- Stepping on three entries (Movies, hidden: only the index moves).
local stepping = {
    { "next", 0, 1 }, { "next", 2, 0 }, { "prev", 0, 2 }, { "prev", 2, 1 }, { "first", 2, 0 },
    { "last", 0, 2 },
}
for _, case in ipairs(stepping) do
    local step, from, to = case[1], case[2], case[3]
    Movies.index = from
    Movies[step](Movies)
    checkEq(Movies.index, to, step .. " from " .. from)
end
for _, bad in ipairs({ 3, -1, 1 / 0 }) do
    Movies.index = 1
    Movies:setIndex(bad)
    checkEq(Movies.index, 1, "refused index " .. tostring(bad))
end
checkEq(Movies:getName(3), "None")
checkEq(Movies:getName(-1), "None")
checkEq(Movies:getName(0), "Moon")
checkEq(Movies:getNumMovies(), 3)
checkEq(#test.mediaCalls(), 0, "hidden lists open nothing")
checkEq(test.redraws(), 0, "hidden lists ask no redraw")

-- Names: exact bytes, the later of two equal names, an unknown name keeps the index.
checkEq(Movies:setName("Mars"), "Mars", "name echoed")
checkEq(Movies.index, 2, "the later Mars")
Movies.name = "mars"
checkEq(Movies.index, 2, "case matters")
Movies.index = 0
checkEq(Movies.name, "Moon")

-- An empty list.
checkEq(Audio:getNumAudio(), 0)
checkEq(Audio.name, "None")
Audio:next()
Audio:prev()
checkEq(Audio.index, 0, "next and prev on an empty list")
Audio:setIndex(0)
checkEq(Audio.index, 0)
Audio:last()
checkEq(Audio.index, -1, "last of an empty list")
Audio:first()

-- Showing a movie opens the current entry; selecting while shown opens the new one; both redraw.
Movies.index = 1
Movies.visible = true
checkEq(Movies.visible, true)
checkEq(table.concat(test.mediaCalls(), ","), "movie 1")
checkEq(test.redraws(), 1, "shown")
Movies.visible = true
checkEq(test.redraws(), 0, "shown again: nothing")
Movies:next()
checkEq(table.concat(test.mediaCalls(), ","), "movie 2")
checkEq(test.redraws(), 1, "selected while shown")
Movies.name = "Saturn"
checkEq(table.concat(test.mediaCalls(), ","), "movie 2", "unknown name shows the current entry again")
checkEq(test.redraws(), 1)
-- Audio reports the same player.
checkEq(Audio.visible, true, "the shared player")
-- Only the list that opened the player saves it as shown.
checkEq(Movies:getState(), "Movies.visible = true;\nMovies.index = 2;\n")
checkEq(Audio:getState(), "Audio.visible = false;\nAudio.index = 0;\n")

-- Playback and positions (64-bit, carried as Lua numbers).
test.mediaPosition(0, 2 ^ 33)
checkEq(Movies.playing, false)
Movies:togglePlaying()
checkEq(Audio.playing, true)
Movies.playing = false
checkEq(table.concat(test.mediaCalls(), ","), "play,pause")
Movies.frame = 2 ^ 31 + 5
checkEq(Movies.frame, 2 ^ 31 + 5, "a position past 2^31")
checkEq(Movies.frameLength, 2 ^ 33)
Movies.frame = 0 / 0
Movies.frame = 1 / 0
Movies.frameLength = 7
checkEq(table.concat(test.mediaCalls(), ","), "seek 2147483653", "non-finite seeks refused")
checkEq(test.redraws(), 0, "playback asks no redraw")
local pauses = table.concat(test.messages(), ",")
check(contains(pauses, "int64 "), "positions mirrored: " .. pauses)

Movies:toggle()
checkEq(Movies.visible, false)
checkEq(table.concat(test.mediaCalls(), ","), "close")
checkEq(test.redraws(), 1)
-- Nothing open: playback does nothing and reads 0.
Movies:play()
Movies.frame = 10
checkEq(Movies.frame, 0)
checkEq(Movies.frameLength, 0)
checkEq(#test.mediaCalls(), 0, "nothing open")

-- Images: an unreadable entry is not shown; closing returns to the mode before the image.
test.screenMode(3)
Images.index = 2
Images.visible = true
checkEq(Images.visible, false, "unreadable image")
checkEq(test.screenMode(), 3)
Images.index = 1
Images.visible = true
checkEq(test.screenMode(), 5)
Images:prev()
checkEq(table.concat(test.mediaCalls(), ","), "image 2,image 1,image 0")
Images.visible = false
checkEq(test.screenMode(), 3, "back to the pointer")
test.screenMode(0)

-- Charts: three, translated names; hidden without a menu level the scene comes back.
checkEq(Charts:getNumCharts(), 3)
checkEq(Charts:getName(2), "Color and Temperature of Stars")
Charts.index = 1
Charts.visible = true
checkEq(test.screenMode(), 6)
Charts.visible = false
checkEq(test.screenMode(), 0, "no menu level: the scene")
ScreenMenu:addAction("x", "")
ScreenMenu:enter()
Charts:toggle()
Charts:toggle()
checkEq(test.screenMode(), 2, "from the menu: back to it")
ScreenMenu:cancel()
checkEq(test.screenMode(), 0)
ScreenMenu:clear()

-- Titles: showing starts with kind 0 whatever the index; a new index selects its kind.
checkEq(Titles:getNumTitles(), 4)
checkEq(Titles:getName(2), "Aveq Theater")
Titles.index = 2
test.messages()
Titles.visible = true
checkEq(Titles.index, 2, "index kept")
check(contains(table.concat(test.messages(), ","), "byte 41 0"), "kind 0 on screen")
Titles.index = 2
check(contains(table.concat(test.messages(), ","), "byte 41 2"), "kind 2 selected")
checkEq(Titles:getState(), "Titles.visible = true;\nTitles.index = 2;\n")
Titles.visible = false
checkEq(test.screenMode(), 0)

-- Help > Credits ("Titles.visible = true") hides the labels and the date line for the roll and
-- gives them back when Escape ("Input:close()") ends it.
Stars.labels = true
Planets.labels = true
Constels.labels = true
Time.timeInfo = true
Titles.visible = true
check(not (Stars.labels or Planets.labels or Constels.labels or Time.timeInfo), "hidden for the roll")
Input:close()
checkEq(test.screenMode(), 0)
check(Stars.labels and Planets.labels and Constels.labels and Time.timeInfo, "given back")

-- The state lines replay to the same screen: Images shown at 1, another image on screen first.
Images.index = 1
Images.visible = true
local state = Images:getState()
checkEq(state, "Images.visible = true;\nImages.index = 1;\n")
Images.visible = false
Images.index = 0
test.mediaCalls()
checkRuns(state)
checkEq(Images.index, 1)
checkEq(table.concat(test.mediaCalls(), ","), "image 0,image 1", "shown first, then selected")
Images.visible = false

-- A scene saved with a sound open reopens the sound, not a movie.
test.mediaLists({ "Moon" }, {}, { "Wind" })
Audio.index = 0
Audio.visible = true
local saved = State:get()
Audio.visible = false
test.mediaCalls()
checkRuns(saved)
-- Shown, then selected: the sound twice, and no movie.
checkEq(table.concat(test.mediaCalls(), ","), "audio 0,audio 0")
Audio.visible = false
