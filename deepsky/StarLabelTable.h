#pragma once
// The label texts of the stars that have any, kept beside the star records: one entry per labelled
// star (its catalogue index and where its two texts start), in catalogue order, and the texts packed
// one after another, each terminated. Rebuilt whole when the label bits or the selection change; a
// rebuild reuses the grown arrays. Plain data; no OpenGL.

#include <deepsky/StarRecord.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A star's two label texts (CP932, empty when none), valid until the table changes.
struct StarLabelTexts {
    const char* nameLabel = "";
    const char* designationLabel = "";

    bool empty() const { return !nameLabel[0] && !designationLabel[0]; }
};

class StarLabelTable {
public:
    // No star has a label.
    void clear();
    // The texts of star `index`, which follows every star added since the clear; a star whose two
    // texts are empty is not added.
    void add(int32_t index, const StarLabelBuffers& texts);

    // The labelled stars, j < size(), in catalogue order.
    std::size_t size() const { return m_entries.size(); }
    int32_t starAt(std::size_t j) const { return m_entries[j].star; }
    StarLabelTexts textsAt(std::size_t j) const;
    // The texts of catalogue index `index`, both empty when it has none.
    StarLabelTexts find(int32_t index) const;

private:
    struct Entry {
        int32_t star;
        uint32_t name; // offsets into m_text; 0 is the empty text
        uint32_t designation;
    };
    uint32_t append(const char* text);

    std::vector<Entry> m_entries;
    std::vector<char> m_text;
};
