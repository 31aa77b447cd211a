// The window in which the items of one component of the components list are merged (section
// sCompItems): its models, data sources, programs, helps, rights, events, functions, properties
// and environment settings under category headings, on the four sides with take buttons, the
// count of the conflicts, "Save" and "Cancel".
//
// With the component projects loaded, each item is named from the component's project of its
// own side (slot 310 + the side's component id), so two sides may name one item differently.
#pragma once

#include "merge_views/ui/section_details_window.h"

#include <functional>

namespace merge_views::ui {

// The modal result of "Save".
inline constexpr int CompItemsSaved = 111;

class ComponentItemsWindow : public SectionDetailsWindow
{
public:
    explicit ComponentItemsWindow(QWidget *aParent = nullptr);
    ~ComponentItemsWindow() override;

    using AnswerHook = std::function<int(ComponentItemsWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void prepareDisplayTexts() override;
    void shown() override;
    StoredArrays storedArrays(int aRow) const override;
    bool hasAnswerHook() const override;
    int answerByHook() override;

private:
    // The name and public-name columns take the width of their texts.
    void fitColumns();
};

// The name of an item in the component project of a slot, by its kind; the stored name for the
// kinds that are not looked up.
QString ComponentItemName(int aSlot, const records::TCompItemRec &aItem);

// Opens the window for a row of the components list (as a double click on it does) and applies
// its answer to the row.
DetailWindowOutcome OpenComponentItems(int aRow, ComponentItemsWindow &aWindow,
                                       merge::ResolutionScreens &aScreens);

} // namespace merge_views::ui
