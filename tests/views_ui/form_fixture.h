// A side holding one form of program 1, task 1, built row by row, so that a painter test
// shows exactly the controls it is about.
#pragma once

#include "foundation/interned_names.h"
#include "model/index_builders.h"
#include "model/store.h"
#include "record_fill.h"

#include <QString>

namespace views::testing {

class FormBuilder
{
public:
    static constexpr int kProgram = 1;
    static constexpr int kTask = 1;
    static constexpr int kDisplay = 1;

    // Starts from an empty store unless further sides are added to it.
    explicit FormBuilder(bool aResetStore = true)
    {
        if (aResetStore)
            model::ResetModel();
        model::TComp_Data &data = (*model::sideData(-1));
        data.Programs.resize(2);
        data.Programs[1].Program_ID = kProgram;
        data.Tasks.push_back(filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = kProgram;
            r.Task_ID = kTask;
        }));
    }

    // Units 4 with factors 1 measure in pixels.
    records::TDisplay &form(const char *aModel, int aUnits, int aHor, int aVert, int aWidth,
                            int aHeight)
    {
        records::TDisplay row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = kDisplay;
        row.Model = QString::fromLatin1(aModel);
        row.Form_Units = aUnits;
        row.Hor_Factor = aHor;
        row.Vert_Factor = aVert;
        row.Width = aWidth;
        row.Height = aHeight;
        (*model::sideData(-1)).Displays.push_back(row);
        return (*model::sideData(-1)).Displays.back();
    }

    // The control's v10_ID is ten times its Item_ID.
    records::TDisplay_Item &control(const char *aModel, int aLeft, int aTop, int aWidth,
                                    int aHeight)
    {
        records::TDisplay_Item row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = kDisplay;
        row.Item_ID = ++m_items;
        row.v10_ID = row.Item_ID * 10;
        row.ModelNameID = foundation::GetDisplayItemModelID(QString::fromLatin1(aModel));
        row.Left = aLeft;
        row.Top = aTop;
        row.Width = aWidth;
        row.Height = aHeight;
        (*model::sideData(-1)).Display_Items.push_back(row);
        return (*model::sideData(-1)).Display_Items.back();
    }

    void property(int aItemID, const char *aName, const QString &aValue)
    {
        records::TDisplay_Item_Property row;
        row.Program_ID = kProgram;
        row.Task_ID = kTask;
        row.Display_ID = kDisplay;
        row.Item_ID = aItemID;
        row.Value = aValue;
        row.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromLatin1(aName));
        (*model::sideData(-1)).Display_Item_Properties.push_back(row);
    }

    // Builds the index ranges and moves the rows into the slot.
    void store(int aSlot = 300)
    {
        model::BuildNewIndexes();
        model::StoreParsedSourcesToSide(QStringLiteral("Fixture"), QString(), aSlot);
    }

private:
    int m_items = 0;
};

} // namespace views::testing
