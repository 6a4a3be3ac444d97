/*
 * Stores each labelled star's two texts in one shared char array and keeps a vector of entries
 * that point into it by offset. append reserves offset 0 as one empty text that every missing text
 * shares. add must be called in rising catalogue index, because find's binary search depends on
 * that order. clear empties both arrays, keeping their capacity.
 */
#include <deepsky/StarLabelTable.h>

#include <algorithm>
#include <cstring>

void StarLabelTable::clear()
{
    m_entries.clear();
    m_text.clear();
}

uint32_t StarLabelTable::append(const char* text)
{
    if (!text[0])
        return 0;
    if (m_text.empty())
        m_text.push_back('\0'); // offset 0: the empty text
    const uint32_t offset = uint32_t(m_text.size());
    m_text.insert(m_text.end(), text, text + std::strlen(text) + 1);
    return offset;
}

void StarLabelTable::add(int32_t index, const StarLabelBuffers& texts)
{
    if (!texts.nameLabel[0] && !texts.designationLabel[0])
        return;
    const uint32_t name = append(texts.nameLabel);
    const uint32_t designation = append(texts.designationLabel);
    m_entries.push_back({ index, name, designation });
}

StarLabelTexts StarLabelTable::textsAt(std::size_t j) const
{
    const Entry& e = m_entries[j];
    return { m_text.data() + e.name, m_text.data() + e.designation };
}

StarLabelTexts StarLabelTable::find(int32_t index) const
{
    const auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), index, [](const Entry& e, int32_t i) { return e.star < i; });
    // An index below, between or past the labelled stars returns two empty texts.
    if (it == m_entries.end() || it->star != index)
        return {};
    return textsAt(std::size_t(it - m_entries.begin()));
}
