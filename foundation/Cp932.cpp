#include <foundation/Cp932.h>

#include <foundation/ShiftJis.h>

#include <QString>

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion descriptor per direction and thread: iconv descriptors keep shift state and are
// not safe to share between threads.
class Converter {
public:
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; on a byte sequence that cannot be converted, appends `replacement` and skips
    // `skip(rest)` input bytes (at least one).
    template <typename Skip> std::string run(std::string_view in, std::string_view replacement, Skip skip)
    {
        std::string out;
        if (in.empty())
            return out;
        if (!valid()) {
            // No converter in this C library: keep ASCII, replace the rest.
            for (unsigned char c : in)
                out += c < 0x80 ? std::string(1, char(c)) : std::string(replacement);
            return out;
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, size_t(dst - buffer));
            if (r != size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (invalid or unmappable) or EINVAL (cut short at the end).
            size_t n = skip(std::string_view(src, srcLeft));
            if (n == 0 || n > srcLeft)
                n = srcLeft < 1 ? srcLeft : 1;
            out += replacement;
            src += n;
            srcLeft -= n;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, size_t(dst - buffer));
        return out;
    }

private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts `rest`, or 1 for a stray byte. A malformed sequence is
// skipped up to the first byte that is not a continuation byte.
size_t utf8SequenceLength(std::string_view rest)
{
    unsigned char c = static_cast<unsigned char>(rest[0]);
    size_t want = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 1;
    size_t n = 1;
    while (n < want && n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

std::string cp932ToUtf8(std::string_view cp932)
{
    thread_local Converter converter("UTF-8", "CP932");
    // A lead byte and a trail byte with no character assigned are skipped as one character, so that
    // a trail byte such as 0x5C never comes out as a character of its own.
    return converter.run(
        cp932, "\xEF\xBF\xBD", [](std::string_view rest) { return sjisCharLength(rest, 0); });
}

std::string utf8ToCp932(std::string_view utf8)
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter.run(utf8, "?", utf8SequenceLength);
}

QString cp932ToQString(std::string_view cp932)
{
    std::string utf8 = cp932ToUtf8(cp932);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string qStringToCp932(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return utf8ToCp932(std::string_view(utf8.constData(), size_t(utf8.size())));
}
