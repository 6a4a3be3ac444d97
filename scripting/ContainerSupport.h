#pragma once
// What the scene containers share: the one-instance rule (the newest container of a class is the
// one instance() returns, made on first use), the redraw door, and the bit and comparison steps of
// their setters. GUI thread only.

#include <scripting/StateContainer.h>

#include <cstdint>

namespace vln {

// Base of a container class T: its constructor makes the new object T's instance; the destructor
// clears the instance when it is this object (the program never destroys a container).
template <class T> class SingleContainer : public StateContainer {
public:
    // The instance, made on first use.
    static T* instance()
    {
        if (!slot())
            new T(); // becomes the instance
        return static_cast<T*>(slot());
    }

protected:
    SingleContainer() { slot() = this; }
    ~SingleContainer()
    {
        if (slot() == this)
            slot() = nullptr;
    }

private:
    static SingleContainer*& slot()
    {
        static SingleContainer* instance = nullptr;
        return instance;
    }
};

// The view paints at the next timeout of its timer (the Renderer container's requestRedraw).
void requestContainerRedraw();

// The byte with the bit set or cleared.
constexpr uint8_t withBit(uint8_t byte, uint8_t bit, bool on)
{
    return on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// The rule of every comparing setter: nothing when the wanted value is the present one; otherwise
// apply it through its owner (which mirrors it) and request a redraw.
template <class Apply> void changeAndRedraw(bool present, bool wanted, Apply&& apply)
{
    if (present == wanted)
        return;
    apply();
    requestContainerRedraw();
}

} // namespace vln
