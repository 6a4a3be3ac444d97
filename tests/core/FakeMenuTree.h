/*
 * Builds an in-memory menu tree that the screen-menu code walks through the ScreenMenuNode
 * overrides. submenu and leaf append a child that shares the parent's log pointer, so one log
 * collects every trigger in the tree. A leaf is a child marked with an action and, optionally, as
 * checkable.
 */
#pragma once
// A menu tree for the on-screen menu tests: submenus and leaves with a command log and an optional
// check result (or a failing check).
#include <core/overlays/ScreenMenu.h>

#include <memory>
#include <string>
#include <vector>

class FakeMenuNode : public ScreenMenuNode {
public:
    std::string title;
    bool action = false;
    bool checkable = false;
    Check check = Check::Unchecked;
    // Counts calls to menuChecked, so a caller can see how often the check state was asked for.
    int checks = 0; // evaluations of the check
    int current = 0;
    std::vector<std::unique_ptr<FakeMenuNode>> children;
    std::vector<std::string>* log = nullptr;

    explicit FakeMenuNode(std::string t, std::vector<std::string>* l = nullptr)
        : title(std::move(t))
        , log(l)
    {
    }
    FakeMenuNode& submenu(const std::string& t)
    {
        children.push_back(std::make_unique<FakeMenuNode>(t, log));
        return *children.back();
    }
    FakeMenuNode& leaf(const std::string& t, bool canCheck = false, Check state = Check::Unchecked)
    {
        FakeMenuNode& n = submenu(t);
        n.action = true;
        n.checkable = canCheck;
        n.check = state;
        return n;
    }

    std::string menuTitle() const override { return title; }
    int menuChildCount() const override { return int(children.size()); }
    ScreenMenuNode* menuChild(int i) const override
    {
        // An index outside 0..count-1 gives nullptr instead of reading past the vector.
        return i >= 0 && i < int(children.size()) ? children[i].get() : nullptr;
    }
    bool menuHasAction() const override { return action; }
    bool menuCheckable() const override { return checkable; }
    Check menuChecked() override
    {
        ++checks;
        // A node that is not checkable always reports Unchecked, whatever check holds.
        return checkable ? check : Check::Unchecked;
    }
    void menuTrigger() override
    {
        // A node built without a log still triggers but records nothing.
        if (log)
            log->push_back("run " + title);
    }
    int menuCurrentIndex() const override { return current; }
    void setMenuCurrentIndex(int i) override { current = i; }
};
