// Every control of every form of every corpus program gets its texts, and every event handler
// its event text, read through the side's index ranges.

#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "model/store.h"
#include "text/form_texts.h"
#include "text_corpus.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace text;

namespace {

// The records are read from this slot and every lookup asks the same slot, so a row's position in
// Display_Items here is also the index that GetSubFormText expects.
constexpr int slot = 300;

QString describe(const records::TDisplay_Item &aControl)
{
    return QStringLiteral("program %1 task %2 form %3 control %4")
        .arg(aControl.Program_ID)
        .arg(aControl.Task_ID)
        .arg(aControl.Display_ID)
        .arg(aControl.Item_ID);
}

} // namespace

TEST(FormTextsCorpusTest, EveryControlAndHandlerOfEveryProgramGetsItsTexts)
{
    // Without this skip, a machine that has no corpus would fail at the counts checked at the end,
    // since they would all stay 0.
    if (text_test::CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "no corpus at " VELTRANE_CORPUS_DIR;
    // Captured by reference and added up over all projects, so the checks after the loop judge the
    // corpus as a whole and not each project.
    std::size_t controls = 0, properties = 0, subForms = 0, triggers = 0, handlers = 0;
    text_test::ForEachLoadedCorpusProject([&](const QString &) {
        const model::TComp_Data &side = *model::sideData(slot);
        foundation::InitDefaultPropertyNames();
        const qint32 staticClass = foundation::Vocabulary().DefaultModelIDs.CTRL_GUI0_STATIC;

        // The first control of each (program, task, form, item): the one the texts name.
        std::map<std::tuple<int, int, int, int>, std::size_t> firstControl;
        // emplace leaves an existing key alone, so the lowest index wins: if rows 5 and 9 share a
        // key, the map keeps 5.
        for (std::size_t i = 0; i < side.Display_Items.size(); ++i) {
            const records::TDisplay_Item &c = side.Display_Items[i];
            firstControl.emplace(std::tuple(c.Program_ID, c.Task_ID, c.Display_ID, c.Item_ID), i);
        }

        for (std::size_t i = 0; i < side.Display_Items.size(); ++i) {
            const records::TDisplay_Item &c = side.Display_Items[i];
            if (c.Program_ID == 0)
                continue; // the empty row that the readers put first
            // Later rows with the same key can't be reached by these lookups, so comparing them
            // with the texts would fail. at() finds every key because the pass above entered all
            // rows, the empty ones included.
            if (firstControl.at(std::tuple(c.Program_ID, c.Task_ID, c.Display_ID, c.Item_ID)) != i)
                continue;
            ++controls;
            SCOPED_TRACE(describe(c).toStdString());
            const QString modelClass = foundation::GetDisplayItemModelName(c.ModelNameID);
            // A failure here returns from the callback, so the remaining checks of this project
            // are skipped as well.
            ASSERT_FALSE(modelClass.isEmpty());

            QString text;
            GetDisplayItemData_Comps(model::SideInSlot(slot), c.Program_ID, c.Task_ID, text, "NAME",
                                     c.Item_ID, c.Display_ID);
            EXPECT_EQ(text, c.Name);
            GetDisplayItemData_Comps(model::SideInSlot(slot), c.Program_ID, c.Task_ID, text,
                                     "MODEL", c.Item_ID, c.Display_ID);
            EXPECT_EQ(text, modelClass);

            // Found through the task's control range, as the loaders built it.
            GetDisplayItemStyle(model::SideInSlot(slot), c.Program_ID, c.Task_ID, text, c.Item_ID,
                                c.Display_ID);
            EXPECT_EQ(text, QString::number(c.Style));

            QString description;
            GetDisplayItemDescription(model::SideInSlot(slot), c.Program_ID, c.Task_ID, description,
                                      c.Item_ID, c.Display_ID);
            // Only the end is compared, because the words before it depend on the control's class
            // and variable. The part in brackets is expected even when the control's name is
            // empty.
            EXPECT_TRUE(description.endsWith(" (Control name - " + c.Name + ")"))
                << description.toStdString();

            // This lookup takes the control's v10_ID where the others take its Item_ID. Static
            // controls are exempt because their text comes from Static_Type, and some values have
            // no word.
            GetDisplayItemControlType(model::SideInSlot(slot), c.Program_ID, c.Task_ID, text,
                                      c.v10_ID, c.Display_ID);
            if (c.ModelNameID != staticClass)
                EXPECT_FALSE(text.isEmpty());

            // The control is addressed by its position in Display_Items and not by its ids. The
            // text must be empty exactly when PrgTask_Num is 0.
            const QString subForm = GetSubFormText(model::SideInSlot(slot), int(i));
            EXPECT_EQ(subForm.isEmpty(), c.PrgTask_Num == 0);
            if (!subForm.isEmpty()) {
                ++subForms;
                EXPECT_TRUE(subForm.startsWith("SubForm: ")) << subForm.toStdString();
            }

            std::vector<records::TCustomProperty> custom;
            GetDisplayItemCustomProperties(model::SideInSlot(slot), c.Program_ID, c.Task_ID, custom,
                                           c.Item_ID, c.Display_ID);
            EXPECT_EQ(custom.size(), c.CustomProperties.size());

            // Called for controls with and without triggers just to see that it runs; the names
            // themselves are checked in the trigger loop below.
            GetDisplayItemTriggerEventName(model::SideInSlot(slot), c.Program_ID, c.Task_ID, text,
                                           c.Item_ID, c.Display_ID);
        }

        // Each control property is found under its name, unless an earlier row of the same
        // control has that name.
        std::map<std::tuple<int, int, int, int, int>, bool> seen;
        for (const records::TDisplay_Item_Property &p : side.Display_Item_Properties) {
            if (p.Program_ID == 0)
                continue;
            // emplace reports false in second when the key is already there, so a repeated
            // property of one control is passed over: the lookup answers with the first row.
            if (!seen.emplace(std::tuple(p.Program_ID, p.Task_ID, p.Display_ID, p.Item_ID,
                                         p.PropertyNameID),
                              true)
                     .second)
                continue;
            ++properties;
            // The preset text shows whether the lookup writes its result: a value left untouched
            // would differ from the row's.
            QString value = "stale";
            GetDisplayItemPropertyValue(model::SideInSlot(slot), p.Program_ID, p.Task_ID, value,
                                        foundation::GetDisplayItemPropertyName(p.PropertyNameID),
                                        p.Item_ID, p.Display_ID);
            EXPECT_EQ(value, p.Value)
                << p.Program_ID << "/" << p.Task_ID << "/" << p.Display_ID << "/" << p.Item_ID;
        }

        // Internal, system and timer handlers always have a text; every handler gets one
        // without failing.
        for (const records::TEvent_Handler &h : side.Event_Handlers) {
            if (h.Program_ID == 0)
                continue;
            ++handlers;
            QString text = "stale";
            GetHandlerEventText(model::SideInSlot(slot), h.Program_ID, h.Task_ID, text, h.Break_ID);
            // Types 'T' and 'S' must give a text; for the other types the call is only run.
            if (h.Event_Type == QLatin1Char('T') || h.Event_Type == QLatin1Char('S'))
                EXPECT_FALSE(text.isEmpty()) << h.Program_ID << "/" << h.Break_ID;
        }
        // Each control's first trigger names its event; internal events always have a name.
        std::map<std::tuple<int, int, int, int>, bool> triggered;
        for (const records::TDisplay_Item_Trigger &t : side.Display_Item_Triggers) {
            if (t.Program_ID == 0)
                continue;
            ++triggers;
            const bool first
                = triggered
                      .emplace(std::tuple(t.Program_ID, t.Task_ID, t.Display_ID, t.Item_ID), true)
                      .second;
            // The key is recorded before the type is tested. If a control's first trigger is of
            // another type, a later 'I' trigger is therefore not checked, as the lookup would name
            // the first one.
            if (!first || t.Trigger_Type != QLatin1Char('I'))
                continue;
            QString text;
            GetDisplayItemTriggerEventName(model::SideInSlot(slot), t.Program_ID, t.Task_ID, text,
                                           t.Item_ID, t.Display_ID);
            EXPECT_FALSE(text.isEmpty()) << t.Program_ID << "/" << t.Trigger.toStdString();
        }
    });
    std::printf("controls %zu, control properties %zu, subforms %zu, triggers %zu, handlers %zu\n",
                controls, properties, subForms, triggers, handlers);
    // Guards against a corpus that loads but yields no records, where the loops would pass without
    // checking anything. Subforms and triggers are printed only, so a corpus may have none.
    EXPECT_GT(controls, 0u);
    EXPECT_GT(properties, 0u);
    EXPECT_GT(handlers, 0u);
}
