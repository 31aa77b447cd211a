/*
 * Turns a control's Data text into the names, type and picture that describe what it is bound to.
 * ResolveVariableBinding decides by the text's integer value: a positive number is an expression,
 * while letters read as zero and go through a variable lookup. The kind that lookup returns sends
 * the source to bindColumn or bindVirtual, which fill the same VariableBinding. The control's
 * model comes last and fills only a type or picture that is still empty.
 */
#include "views/form_binding.h"

#include "foundation/translation.h"
#include "text/form_texts.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

namespace views {

namespace {

// A column of a data source: its table, field, type, picture and names.
void bindColumn(const model::SideRef &aSide, int aProgram, int aTask, const QString &aLetters,
                const text::VariableColumnSource &aSource, bool aShowChangedNames,
                VariableBinding &aBinding)
{
    const int table = aSource.tableID;
    // The source names the column by ISN while the field lookups below take a field id, so this
    // conversion has to come first.
    const int field = text::GetTableFieldIDByISN(aSide, table, aSource.columnISN);
    aBinding.typeText = foundation::TranslatePhrase(text::GetTableFieldTypeText(
        aSide, table, field, text::GetTableFieldAttribute(aSide, table, field)));
    aBinding.picture
        = text::GetTableFieldPropertyValue(aSide, table, field, QStringLiteral("Picture"));
    aBinding.tableID = table;
    // Only the table's name follows the flag; a changed column name is used below whatever the
    // flag says.
    aBinding.tableName = aShowChangedNames
        ? text::GetVariableTableName(aSide, aProgram, aTask, aLetters)
        : text::GetTableName(aSide, table);
    aBinding.columnID = field;
    aBinding.changedName = text::GetVariableChangedName(aSide, aProgram, aTask, aLetters);
    aBinding.columnName = aBinding.changedName.isEmpty()
        ? text::GetTableFieldName(aSide, table, field)
        : aBinding.changedName;
}

// A virtual variable or parameter, read in the task that declares it.
void bindVirtual(const model::SideRef &aSide, int aProgram, int aTask, const QString &aLetters,
                 const text::VariableColumnSource &aSource, VariableBinding &aBinding)
{
    // The field's id, type and picture are read at source.program and source.task, which can
    // differ from the control's own when the variable was found through an ancestor.
    const int field
        = text::GetVirtualFieldIDFromV10ID(aSide, aSource.program, aSource.task, aSource.columnISN);
    aBinding.typeText = foundation::TranslatePhrase(text::GetVirtualFieldTypeText(
        aSide, aSource.program, aSource.task,
        text::GetVirtualFieldAttributeName(aSide, aSource.program, aSource.task, field), field));
    aBinding.picture = text::GetVirtualFieldPicture(aSide, aSource.program, aSource.task, field);
    // This test goes by the letters, so it takes the control's own program and task instead of the
    // source's.
    aBinding.virtualType = text::IsVariableParameter(aSide, aProgram, aTask, aLetters)
        ? QStringLiteral("P")
        : QStringLiteral("V");
}

} // namespace

VariableBinding ResolveVariableBinding(int aSlot, const records::TDisplay_Item &aItem,
                                       bool aShowChangedNames, bool aFromTask)
{
    return ResolveVariableBinding(model::SideInSlot(aSlot), aItem, aShowChangedNames, aFromTask);
}

VariableBinding ResolveVariableBinding(const model::SideRef &aSide,
                                       const records::TDisplay_Item &aItem, bool aShowChangedNames,
                                       bool aFromTask)
{
    const int program = aItem.Program_ID;
    const int task = aItem.Task_ID;
    VariableBinding binding;
    // Filled before the checks on Data, so the early returns below still carry the trigger event
    // name.
    text::GetDisplayItemTriggerEventName(aSide, program, task, binding.triggerEventName,
                                         aItem.Item_ID, aItem.Display_ID);

    const QString data = aItem.Data.text().trimmed();
    if (data.isEmpty())
        return binding;
    // toInt gives 0 for text that is not an integer: "12" is expression 12, "-3" returns unbound,
    // and "AB" goes on to the variable lookup, as "0" would.
    const int number = data.toInt();
    if (number < 0)
        return binding;
    if (number > 0) {
        // An expression: its type is what the control's "Attribute" property says.
        QString attribute;
        text::GetDisplayItemPropertyValue(aSide, program, task, attribute,
                                          QStringLiteral("Attribute"), aItem.Item_ID,
                                          aItem.Display_ID);
        binding.typeText = text::DecodeAttributeCode(attribute);
        // Returning here skips the model fallback, so an expression's type stays as decoded even
        // when the control has a model.
        return binding;
    }

    const text::VariableColumnSource source = aFromTask
        ? text::GetAncestorVariableColumnSource(aSide, program, task, data)
        : text::GetVariableColumnSource(aSide, program, task, data);
    // Any other kind leaves the variable's fields empty, yet the model below can still supply a
    // type and picture.
    if (source.kind == QLatin1Char('R') || source.kind == QLatin1Char('V')) {
        binding.name = text::GetVariableNameByLetters(aSide, program, task, data);
        binding.letters = aItem.Data;
        if (source.kind == QLatin1Char('R'))
            bindColumn(aSide, program, task, data, source, aShowChangedNames, binding);
        else
            bindVirtual(aSide, program, task, data, source, binding);
    }
    // A control with a model shows the model's type and picture where the variable has none.
    if (aItem.Model_ID > 0) {
        if (binding.typeText.isEmpty())
            binding.typeText = text::GetModelTypeText(
                aSide, aItem.Model_ID, text::GetModelAttribute(aSide, aItem.Model_ID));
        if (binding.picture.isEmpty())
            binding.picture
                = text::GetModelPropertyValue(aSide, aItem.Model_ID, QStringLiteral("Picture"));
    }
    return binding;
}

} // namespace views
