#pragma once
// The NGC/IC catalogue: the objects of the New General Catalogue and the Index Catalogue as
// directions on the sky, with the common names of the best known ones. The planetarium sky marks
// the named NGC objects with a point and a label; IC objects are kept but never drawn.
//
// The program's catalogue is DeepSkyModel::ngc (DeepSkyModel.h), filled once at start-up by loadNgcCatalog
// (ConstellationServices.h); tests make their own. Loading is here (no GL); NgcDrawer draws. GUI
// thread only. Right ascension and declination are degrees, equatorial J2000; names are
// CP932.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct NgcEntry {
    int16_t number = 0;
    uint8_t catalogue = 0; // non-zero NGC, 0 IC
    float ra = 0.0f; // degrees
    float dec = 0.0f; // degrees
    uint8_t extra1 = 0; // kept from the file, not used
    float extra2 = 0.0f;
    float extra3 = 0.0f;
    uint8_t extra4 = 0;
    std::string name; // common name, empty when the name file has none
};

// One line of the name file: the common name in columns 0-34 (trailing blanks removed), 'I' in
// column 36 for an IC number, the number read with "%4hd" from column 37. False when no number
// can be read there.
bool parseNgcNameLine(std::string_view line, bool& ic, int16_t& number, std::string& name);

class NgcCatalog {
public:
    static constexpr std::size_t kRecordSize = 21;
    // The named objects are drawn just inside the sky sphere.
    static constexpr double kSkyRadius = 0.9955;

    // The binary file of 21-byte little-endian records (number int16, catalogue uint8, right
    // ascension and declination floats, then four kept fields), read whole: the catalogue is
    // replaced, each number keeping its first record. A short final record is dropped and a record
    // with a non-finite value skipped, with a console line. False, the catalogue unchanged, when the
    // file does not open.
    bool load(const std::string& path);
    // The name file (parseNgcNameLine, CRLF accepted): each name goes to the object of its number in
    // its catalogue, a later line replacing an earlier name. False when the file does not open.
    bool loadNames(const std::string& path);

    const std::map<int16_t, NgcEntry>& ngc() const { return m_ngc; }
    const std::map<int16_t, NgcEntry>& ic() const { return m_ic; }
    // The entry of the number, null when there is none.
    const NgcEntry* findNgc(int16_t number) const;
    const NgcEntry* findIc(int16_t number) const;
    // The label of a named NGC object.
    static std::string label(const NgcEntry& entry);

    // The named NGC objects as drawn, in number order: x, y, z of each on the sky sphere of radius
    // kSkyRadius (scene frame), and its label. Made again after each load.
    const std::vector<float>& namedPoints() const { return m_points; }
    const std::vector<std::string>& namedLabels() const { return m_labels; }
    // The stamp of the last load of the named objects (nextDataStamp; 0 before any): a drawer's
    // measures of the labels of another stamp are stale.
    unsigned namedVersion() const { return m_namedVersion; }

private:
    void buildNamedList();

    std::map<int16_t, NgcEntry> m_ngc;
    std::map<int16_t, NgcEntry> m_ic;
    std::vector<float> m_points;
    std::vector<std::string> m_labels;
    unsigned m_namedVersion = 0;
};
