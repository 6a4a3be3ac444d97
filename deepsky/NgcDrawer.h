#pragma once
// The drawer of the named NGC objects on the planetarium sky: a point each and its label, in number
// order, on the unit sky sphere of the current model-view; labels outside the view or hidden by the
// ground are skipped. It reads the catalogue as loaded; the label measures are its own. With the
// context current, GUI thread only.

#include <core/render/DrawPasses.h>

#include <string>
#include <vector>

class NgcCatalog;

class NgcDrawer : public Drawer {
public:
    // The catalogue must outlive the drawer.
    explicit NgcDrawer(const NgcCatalog& catalog);

    // The planetarium sky step (through NgcServices), while the NGC switch is on.
    void draw(const RenderContext& ctx) override;
    std::string name() const override { return "ngc"; }

private:
    const NgcCatalog& m_catalog;
    // Width + height of each named object's label, label units; measured at the first draw after a
    // load of the catalogue (namedVersion).
    std::vector<float> m_labelReach;
    unsigned m_measuredVersion = 0;
};
