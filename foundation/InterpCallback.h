#pragma once
// Target callbacks of the juvInterp interpolators: the object through which an interpolator hands
// each new value to the setter it animates.
//
// A callback stands for one target: a free function or a member function of one object. Two
// callbacks are equal when they are of exactly the same class and hold the same function(s)
// and object; the scheduler keeps at most one running interpolator per target. Each callback
// holds one function pointer per parameter type (bool, int, float, double); exactly one is set,
// and invoke() converts the double values for it: bool receives value != 0 (NaN counts as
// true), int the value truncated toward zero, float the value rounded to float.
//
// Callbacks own nothing. The interpolator they are given to owns them.

#include <cmath>
#include <limits>
#include <typeinfo>

namespace juvInterp {

class CBFuncBase {
public:
    virtual ~CBFuncBase() = default;
    // Whether `other` stands for the same target as this callback.
    virtual bool equals(const CBFuncBase* other) const = 0;
};

class CBFuncBase1 : public CBFuncBase {
public:
    virtual void invoke(double value) = 0;
};

class CBFuncBase3 : public CBFuncBase {
public:
    virtual void invoke(double x, double y, double z) = 0;
};

class CBFuncBase4 : public CBFuncBase {
public:
    virtual void invoke(double x, double y, double z, double w) = 0;
};

// A quaternion as four components, in the order the interpolator was given them.
class CBFuncBaseQuat : public CBFuncBase {
public:
    virtual void invoke(double a, double b, double c, double d) = 0;
};

namespace detail {

    // The conversions of invoke(). The int conversion saturates instead of overflowing.
    inline bool toBool(double v) { return v != 0.0; }
    inline int toInt(double v)
    {
        if (std::isnan(v))
            return 0;
        if (v >= 2147483647.0)
            return std::numeric_limits<int>::max();
        if (v <= -2147483648.0)
            return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    inline float toFloat(double v) { return static_cast<float>(v); }

    // Exactly the same dynamic class.
    template <class T>
    const T* sameClass(const T* self, const CBFuncBase* other)
    {
        if (other == nullptr || typeid(*other) != typeid(*self))
            return nullptr;
        return static_cast<const T*>(other);
    }

} // namespace detail

// A free function of one value.
class CBFunc1 final : public CBFuncBase1 {
public:
    using BoolFn = void (*)(bool);
    using IntFn = void (*)(int);
    using FloatFn = void (*)(float);
    using DoubleFn = void (*)(double);

    explicit CBFunc1(BoolFn f) : m_bool(f) { }
    explicit CBFunc1(IntFn f) : m_int(f) { }
    explicit CBFunc1(FloatFn f) : m_float(f) { }
    explicit CBFunc1(DoubleFn f) : m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFunc1* o = detail::sameClass(this, other);
        return o && o->m_bool == m_bool && o->m_int == m_int && o->m_float == m_float && o->m_double == m_double;
    }
    void invoke(double v) override
    {
        if (m_bool)
            m_bool(detail::toBool(v));
        else if (m_int)
            m_int(detail::toInt(v));
        else if (m_float)
            m_float(detail::toFloat(v));
        else if (m_double)
            m_double(v);
    }

private:
    BoolFn m_bool = nullptr;
    IntFn m_int = nullptr;
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

// A free function of a quaternion's four components, as floats or doubles.
class CBFuncQuat final : public CBFuncBaseQuat {
public:
    using FloatFn = void (*)(float, float, float, float);
    using DoubleFn = void (*)(double, double, double, double);

    explicit CBFuncQuat(FloatFn f) : m_float(f) { }
    explicit CBFuncQuat(DoubleFn f) : m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncQuat* o = detail::sameClass(this, other);
        return o && o->m_float == m_float && o->m_double == m_double;
    }
    void invoke(double a, double b, double c, double d) override
    {
        if (m_float)
            m_float(detail::toFloat(a), detail::toFloat(b), detail::toFloat(c), detail::toFloat(d));
        else if (m_double)
            m_double(a, b, c, d);
    }

private:
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

// Factories: a newly allocated callback, to be handed to an interpolator's start().
inline CBFunc1* newCBFunc1(CBFunc1::DoubleFn f) { return new CBFunc1(f); }
inline CBFunc1* newCBFunc1Bool(CBFunc1::BoolFn f) { return new CBFunc1(f); }
inline CBFunc1* newCBFunc1Int(CBFunc1::IntFn f) { return new CBFunc1(f); }
inline CBFunc1* newCBFunc1Float(CBFunc1::FloatFn f) { return new CBFunc1(f); }
inline CBFuncQuat* newCBFuncQuat(CBFuncQuat::DoubleFn f) { return new CBFuncQuat(f); }
inline CBFuncQuat* newCBFuncQuatFloat(CBFuncQuat::FloatFn f) { return new CBFuncQuat(f); }

// A member function of one value on an object of class T.
template <class T>
class CBFuncMem1 final : public CBFuncBase1 {
public:
    using BoolFn = void (T::*)(bool);
    using IntFn = void (T::*)(int);
    using FloatFn = void (T::*)(float);
    using DoubleFn = void (T::*)(double);

    CBFuncMem1(T* object, BoolFn f) : m_object(object), m_bool(f) { }
    CBFuncMem1(T* object, IntFn f) : m_object(object), m_int(f) { }
    CBFuncMem1(T* object, FloatFn f) : m_object(object), m_float(f) { }
    CBFuncMem1(T* object, DoubleFn f) : m_object(object), m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncMem1* o = detail::sameClass(this, other);
        return o && o->m_object == m_object && o->m_bool == m_bool && o->m_int == m_int && o->m_float == m_float
            && o->m_double == m_double;
    }
    void invoke(double v) override
    {
        if (m_bool)
            (m_object->*m_bool)(detail::toBool(v));
        else if (m_int)
            (m_object->*m_int)(detail::toInt(v));
        else if (m_float)
            (m_object->*m_float)(detail::toFloat(v));
        else if (m_double)
            (m_object->*m_double)(v);
    }

private:
    T* m_object;
    BoolFn m_bool = nullptr;
    IntFn m_int = nullptr;
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

// A member function of three values.
template <class T>
class CBFuncMem3 final : public CBFuncBase3 {
public:
    using BoolFn = void (T::*)(bool, bool, bool);
    using IntFn = void (T::*)(int, int, int);
    using FloatFn = void (T::*)(float, float, float);
    using DoubleFn = void (T::*)(double, double, double);

    CBFuncMem3(T* object, BoolFn f) : m_object(object), m_bool(f) { }
    CBFuncMem3(T* object, IntFn f) : m_object(object), m_int(f) { }
    CBFuncMem3(T* object, FloatFn f) : m_object(object), m_float(f) { }
    CBFuncMem3(T* object, DoubleFn f) : m_object(object), m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncMem3* o = detail::sameClass(this, other);
        return o && o->m_object == m_object && o->m_bool == m_bool && o->m_int == m_int && o->m_float == m_float
            && o->m_double == m_double;
    }
    void invoke(double x, double y, double z) override
    {
        using namespace detail;
        if (m_bool)
            (m_object->*m_bool)(toBool(x), toBool(y), toBool(z));
        else if (m_int)
            (m_object->*m_int)(toInt(x), toInt(y), toInt(z));
        else if (m_float)
            (m_object->*m_float)(toFloat(x), toFloat(y), toFloat(z));
        else if (m_double)
            (m_object->*m_double)(x, y, z);
    }

private:
    T* m_object;
    BoolFn m_bool = nullptr;
    IntFn m_int = nullptr;
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

// A member function of four values.
template <class T>
class CBFuncMem4 final : public CBFuncBase4 {
public:
    using BoolFn = void (T::*)(bool, bool, bool, bool);
    using IntFn = void (T::*)(int, int, int, int);
    using FloatFn = void (T::*)(float, float, float, float);
    using DoubleFn = void (T::*)(double, double, double, double);

    CBFuncMem4(T* object, BoolFn f) : m_object(object), m_bool(f) { }
    CBFuncMem4(T* object, IntFn f) : m_object(object), m_int(f) { }
    CBFuncMem4(T* object, FloatFn f) : m_object(object), m_float(f) { }
    CBFuncMem4(T* object, DoubleFn f) : m_object(object), m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncMem4* o = detail::sameClass(this, other);
        return o && o->m_object == m_object && o->m_bool == m_bool && o->m_int == m_int && o->m_float == m_float
            && o->m_double == m_double;
    }
    void invoke(double x, double y, double z, double w) override
    {
        using namespace detail;
        if (m_bool)
            (m_object->*m_bool)(toBool(x), toBool(y), toBool(z), toBool(w));
        else if (m_int)
            (m_object->*m_int)(toInt(x), toInt(y), toInt(z), toInt(w));
        else if (m_float)
            (m_object->*m_float)(toFloat(x), toFloat(y), toFloat(z), toFloat(w));
        else if (m_double)
            (m_object->*m_double)(x, y, z, w);
    }

private:
    T* m_object;
    BoolFn m_bool = nullptr;
    IntFn m_int = nullptr;
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

// A member function of a quaternion's four components, as floats or doubles.
template <class T>
class CBFuncMemQuat final : public CBFuncBaseQuat {
public:
    using FloatFn = void (T::*)(float, float, float, float);
    using DoubleFn = void (T::*)(double, double, double, double);

    CBFuncMemQuat(T* object, FloatFn f) : m_object(object), m_float(f) { }
    CBFuncMemQuat(T* object, DoubleFn f) : m_object(object), m_double(f) { }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncMemQuat* o = detail::sameClass(this, other);
        return o && o->m_object == m_object && o->m_float == m_float && o->m_double == m_double;
    }
    void invoke(double a, double b, double c, double d) override
    {
        using namespace detail;
        if (m_float)
            (m_object->*m_float)(toFloat(a), toFloat(b), toFloat(c), toFloat(d));
        else if (m_double)
            (m_object->*m_double)(a, b, c, d);
    }

private:
    T* m_object;
    FloatFn m_float = nullptr;
    DoubleFn m_double = nullptr;
};

} // namespace juvInterp
