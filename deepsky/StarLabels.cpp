// Star label texts and their measured listing, the selection marks of named stars and the
// information text of a star.
#include <deepsky/StarCatalog.h>

#include <core/render/LabelFont.h>
#include <foundation/TextUtil.h>

#include <algorithm>
#include <cctype>

namespace {

// A selection piece as a HIP number: digits only; 0 (no star) otherwise.
int32_t pieceHip(std::string_view piece)
{
    // Nine digits at most keeps the sum below within int32_t. For example, "12345" gives 12345,
    // while "HIP12" and "" give 0.
    if (piece.empty() || piece.size() > 9 || !std::all_of(piece.begin(), piece.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return 0;
    int32_t hip = 0;
    for (char c : piece)
        hip = hip * 10 + (c - '0');
    return hip;
}

// Lists the HIP numbers, separated by spaces and in m_names order, of the names whose selection
// equals `selected`.
std::string joinedHips(const std::vector<StarNameRecord>& names, bool selected)
{
    std::string list;
    for (const StarNameRecord& n : names) {
        if (n.selected() != selected)
            continue;
        if (!list.empty())
            list += ' ';
        list += intToString(n.hip);
    }
    return list;
}

} // namespace

// The bits are stored so that setMarks can rebuild with the same ones. The measured list is only
// marked stale, and labelEntries remeasures on its next call.
void StarCatalog::updateLabels(uint8_t starBits, uint8_t constellationBits)
{
    m_labelStarBits = starBits;
    m_labelConstellationBits = constellationBits;
    m_labels.clear();
    StarLabelBuffers texts;
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        const StarRecord& s = m_stars[i];
        s.buildLabels(starBits, constellationBits, nameOf(s), texts);
        m_labels.add(int32_t(i), texts);
    }
    m_labelListStale = true;
}

void StarCatalog::setMarks(std::string_view text, char mark)
{
    // "All" marks every name. A piece of digits marks every name record with that HIP number, and
    // any other piece is ignored.
    for (const std::string_view piece : ListPieces(text)) {
        if (piece == "All") {
            for (StarNameRecord& n : m_names)
                n.mark = mark;
            continue;
        }
        const int32_t hip = pieceHip(piece);
        if (hip == 0)
            continue;
        for (StarNameRecord& n : m_names)
            if (n.hip == hip)
                n.mark = mark;
    }
    // The name labels follow the marks.
    updateLabels(m_labelStarBits, m_labelConstellationBits);
}

void StarCatalog::select(std::string_view text)
{
    setMarks(text, '*');
}

void StarCatalog::deselect(std::string_view text)
{
    setMarks(text, ' ');
}

bool StarCatalog::isSelectedText(std::string_view text) const
{
    // Text that is not plain digits gives 0, which isSelected reports as not selected.
    return isSelected(pieceHip(text));
}

bool StarCatalog::isSelected(int32_t hip) const
{
    if (hip == 0)
        return false;
    // The first name record with this HIP decides.
    for (const StarNameRecord& n : m_names)
        if (n.hip == hip)
            return n.selected();
    return false;
}

bool StarCatalog::anySelected() const
{
    return std::any_of(m_names.begin(), m_names.end(), [](const StarNameRecord& n) { return n.selected(); });
}

std::string StarCatalog::selectionScript() const
{
    const std::size_t n = m_names.size();
    const std::size_t m = std::size_t(
        std::count_if(m_names.begin(), m_names.end(), [](const StarNameRecord& r) { return r.selected(); }));
    std::string script;
    // The shorter script wins: with 10 names and 3 selected, 3 < 7, so all are deselected and
    // three HIPs are then selected. With no names, 0 < 0 fails and the script selects "All" alone.
    // Since m <= n, n - m cannot wrap.
    if (m < n - m) {
        script = "Stars:deselect(\"All\");\n";
        if (m >= 1)
            script += "Stars:select(\"" + joinedHips(m_names, true) + "\");\n";
    } else {
        script = "Stars:select(\"All\");\n";
        if (m != n)
            script += "Stars:deselect(\"" + joinedHips(m_names, false) + "\");\n";
    }
    return script;
}

std::string StarCatalog::informationText(int32_t hip) const
{
    // A HIP number outside the catalogue uses starByHip's record, with no name.
    const int i = indexByHip(hip);
    if (i < 0)
        return starByHip(hip).informationText(nullptr);
    const StarRecord& s = m_stars[std::size_t(i)];
    return s.informationText(nameOf(s));
}

const std::vector<StarCatalog::LabelEntry>& StarCatalog::labelEntries() const
{
    // The list is rebuilt only after updateLabels or setMarks marks it stale.
    if (!m_labelListStale)
        return m_labelEntries;
    m_labelEntries.clear();
    m_labelEntries.reserve(m_labels.size());
    for (std::size_t j = 0; j < m_labels.size(); ++j) {
        LabelEntry e;
        e.index = m_labels.starAt(j);
        e.label = int32_t(j);
        const StarLabelTexts texts = m_labels.textsAt(j);
        const bool named = texts.nameLabel[0] != '\0';
        if (named)
            measureLabelText(texts.nameLabel, e.nameWidth, e.nameHeight);
        if (texts.designationLabel[0]) {
            // When a name label is also shown, the designation is wrapped in parentheses and
            // measured in that form.
            e.designation = named ? "(" + std::string(texts.designationLabel) + ")"
                                  : std::string(texts.designationLabel);
            measureLabelText(e.designation, e.designationWidth, e.designationHeight);
        }
        m_labelEntries.push_back(std::move(e));
    }
    m_labelListStale = false;
    return m_labelEntries;
}
