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
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <utility>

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
inline bool toBool(double v)
{
    return v != 0.0;
}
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
inline float toFloat(double v)
{
    return static_cast<float>(v);
}

// Exactly the same dynamic class.
template <class T> const T* sameClass(const T* self, const CBFuncBase* other)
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

    explicit CBFunc1(BoolFn f)
        : m_bool(f)
    {
    }
    explicit CBFunc1(IntFn f)
        : m_int(f)
    {
    }
    explicit CBFunc1(FloatFn f)
        : m_float(f)
    {
    }
    explicit CBFunc1(DoubleFn f)
        : m_double(f)
    {
    }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFunc1* o = detail::sameClass(this, other);
        return o && o->m_bool == m_bool && o->m_int == m_int && o->m_float == m_float
            && o->m_double == m_double;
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

    explicit CBFuncQuat(FloatFn f)
        : m_float(f)
    {
    }
    explicit CBFuncQuat(DoubleFn f)
        : m_double(f)
    {
    }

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
inline CBFunc1* newCBFunc1(CBFunc1::DoubleFn f)
{
    return new CBFunc1(f);
}
inline CBFunc1* newCBFunc1Bool(CBFunc1::BoolFn f)
{
    return new CBFunc1(f);
}
inline CBFunc1* newCBFunc1Int(CBFunc1::IntFn f)
{
    return new CBFunc1(f);
}
inline CBFunc1* newCBFunc1Float(CBFunc1::FloatFn f)
{
    return new CBFunc1(f);
}
inline CBFuncQuat* newCBFuncQuat(CBFuncQuat::DoubleFn f)
{
    return new CBFuncQuat(f);
}
inline CBFuncQuat* newCBFuncQuatFloat(CBFuncQuat::FloatFn f)
{
    return new CBFuncQuat(f);
}

namespace detail {

// P, once per index (a class, so that each use stays a distinct type to the compiler).
template <class P, std::size_t> struct RepeatType {
    using type = P;
};
template <class P, std::size_t N> using Repeat = typename RepeatType<P, N>::type;

// A member function of N values on an object of class T: one slot per parameter type.
template <class T, class Base, class Indices> class CBFuncMem;

template <class T, class Base, std::size_t... I>
class CBFuncMem<T, Base, std::index_sequence<I...>> final : public Base {
public:
    template <class P> using Fn = void (T::*)(Repeat<P, I>...);

    CBFuncMem(T* object, Fn<bool> f)
        : m_object(object)
        , m_bool(f)
    {
    }
    CBFuncMem(T* object, Fn<int> f)
        : m_object(object)
        , m_int(f)
    {
    }
    CBFuncMem(T* object, Fn<float> f)
        : m_object(object)
        , m_float(f)
    {
    }
    CBFuncMem(T* object, Fn<double> f)
        : m_object(object)
        , m_double(f)
    {
    }

    bool equals(const CBFuncBase* other) const override
    {
        const CBFuncMem* o = sameClass(this, other);
        return o && o->m_object == m_object && o->m_bool == m_bool && o->m_int == m_int
            && o->m_float == m_float && o->m_double == m_double;
    }
    void invoke(Repeat<double, I>... v) override
    {
        if (m_bool)
            (m_object->*m_bool)(toBool(v)...);
        else if (m_int)
            (m_object->*m_int)(toInt(v)...);
        else if (m_float)
            (m_object->*m_float)(toFloat(v)...);
        else if (m_double)
            (m_object->*m_double)(v...);
    }

private:
    T* m_object;
    Fn<bool> m_bool = nullptr;
    Fn<int> m_int = nullptr;
    Fn<float> m_float = nullptr;
    Fn<double> m_double = nullptr;
};

} // namespace detail

// Member functions of one, three and four values on an object of class T, constructed from the
// object and one member pointer taking bool, int, float or double parameters.
template <class T> using CBFuncMem1 = detail::CBFuncMem<T, CBFuncBase1, std::make_index_sequence<1>>;
template <class T> using CBFuncMem3 = detail::CBFuncMem<T, CBFuncBase3, std::make_index_sequence<3>>;
template <class T> using CBFuncMem4 = detail::CBFuncMem<T, CBFuncBase4, std::make_index_sequence<4>>;

// A member function of a quaternion's four components, as floats or doubles.
template <class T> class CBFuncMemQuat final : public CBFuncBaseQuat {
public:
    using FloatFn = void (T::*)(float, float, float, float);
    using DoubleFn = void (T::*)(double, double, double, double);

    CBFuncMemQuat(T* object, FloatFn f)
        : m_object(object)
        , m_float(f)
    {
    }
    CBFuncMemQuat(T* object, DoubleFn f)
        : m_object(object)
        , m_double(f)
    {
    }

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
