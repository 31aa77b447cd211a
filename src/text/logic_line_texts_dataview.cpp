// Line texts of the data view and of the flow operations: Select, Reference, Remark, Update,
// Block, Verify, Evaluate, Link and Declare, and the variable line with its range and locate.

#include "foundation/compare_options.h"
#include "foundation/translation.h"
#include "foundation/variable_letters.h"
#include "model/interned_texts.h"
#include "model/store.h"
#include "text/expression_text.h"
#include "text/logic_line_texts.h"
#include "text/logic_line_texts_support.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

namespace text {

using namespace model;
using foundation::TranslatePhrase;

namespace {

// Shared by the select line and the range and locate line. Property names are matched exactly, and
// the reference line asks for another spelling, so the two are not interchangeable.
const QString kPictureProperty = QStringLiteral("Picture");

} // namespace

// Slot 1 holds the kind, 2 the number, 3 the name, 5 the type, 6 the picture, 7 and 8 the range or
// locate expressions, and 9 to 11 the initial value. kind is set only for the select modes 'R' and
// 'V', so otherwise the caller's value remains.
void FormatSelectLine(model::SideRef aSide, int index, LogicLineTexts &out, TVariableType &kind)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Select *s = side ? rowAt(side->Operations_Select, index) : nullptr;
    if (!s)
        return;
    const int prog = s->Program_ID, task = s->Task_ID;
    QString word;
    if (s->Select_MOD == QLatin1Char('R')) {
        word = QStringLiteral("Real");
        kind = vtColumn;
    } else if (s->Select_MOD == QLatin1Char('V')) {
        const bool parameter = s->IS_Prm == QLatin1Char('Y');
        word = parameter ? QStringLiteral("Parameter") : QStringLiteral("Virtual");
        kind = parameter ? vtParameter : vtVirtual;
    }
    // These flags are taken while word still holds the untranslated "Real". Later steps rely on
    // them, because word itself is changed to "Column" further down.
    const bool real = word == QLatin1String("Real");
    const bool variable = !word.isEmpty() && !real;

    int m = 0; // the virtual field's id
    int f = 0; // the column's id
    if (variable) {
        // Field_ISN identifies the field but is not the number shown, so it is first turned into
        // the virtual field's ID. The same ID then serves for the type and picture lookups.
        m = GetVirtualFieldIDFromV10ID(aSide, prog, task, s->Field_ISN);
        out.t(2) = QString::number(m);
    } else {
        f = GetTableFieldIDByISN(aSide, s->Table_ID, s->Field_ISN);
        out.t(2) = QString::number(f);
    }
    if (real) {
        // A name changed in the task takes precedence over the column's name in the table.
        out.t(3) = !s->Changed_Name.isEmpty() ? s->Changed_Name.text()
                                              : GetTableFieldName(aSide, s->Table_ID, f);
        // For a column of a component, the number and name found through this side's table are
        // withdrawn. The stored Field_ISN is shown instead, with no name, and the type and picture
        // stay empty as well.
        if (s->Magic_Component_ID > 0) {
            out.t(2) = QString::number(s->Field_ISN);
            out.t(3).clear();
        }
    } else if (variable) {
        out.t(3) = GetVirtualFieldNameByV10ID(aSide, prog, task, s->Field_ISN);
    }
    if (real) {
        if (s->Magic_Component_ID == 0) {
            out.t(5) = TranslatePhrase(GetTableFieldTypeText(
                aSide, s->Table_ID, f, GetTableFieldAttribute(aSide, s->Table_ID, f)));
            out.t(6) = GetTableFieldPropertyValue(aSide, s->Table_ID, f, kPictureProperty);
        }
    } else {
        out.t(5) = TranslatePhrase(GetVirtualFieldTypeText(
            aSide, prog, task, GetVirtualFieldAttributeName(aSide, prog, task, m), m));
        out.t(6) = GetVirtualFieldPicture(aSide, prog, task, m);
    }
    // One positive bound is enough to show both, so a minimum of 3 without a maximum gives "3" and
    // "0".
    if (s->Range_Min > 0 || s->Range_Max > 0) {
        out.t(7) = QString::number(s->Range_Min);
        out.t(8) = QString::number(s->Range_Max);
    }
    // Inside a link the locate bounds replace the range bounds in the same two slots, so this must
    // come second. With range 3 and 4 and locate 5 and 6, the line shows 5 and 6. The null test is
    // separate because trimming removes spaces but not a null character.
    if (!QString(s->Link_Type).trimmed().isEmpty() && !s->Link_Type.isNull()
        && (s->Locate_Min > 0 || s->Locate_Max > 0)) {
        out.t(7) = QString::number(s->Locate_Min);
        out.t(8) = QString::number(s->Locate_Max);
    }
    // The initial value takes three slots: the label, the stored expression number and the
    // expression's text with its variable letters replaced.
    if (s->ASS > 0) {
        out.t(9) = TranslatePhrase(QStringLiteral("Init:"));
        out.t(10) = QString::number(s->ASS);
        out.t(11) = ReplaceVariableLettersInExpression(
            aSide, prog, task, referencedExpressionText(aSide, prog, task, s->ASS));
    }
    if (real)
        word = QStringLiteral("Column");
    // The logic unit that holds the select decides the wording. In unit "RM" the kind stands
    // alone, as in "Parameter", while in other units it follows the word for a variable, as in
    // "Variable Parameter".
    QString unitCode;
    GetLogicUnitCode(aSide, prog, task, unitCode, s->Break_ID);
    if (unitCode == QLatin1String("RM"))
        out.t(1) = TranslatePhrase(word);
    else
        out.t(1) = TranslatePhrase(QStringLiteral("Variable")) + QLatin1Char(' ')
            + TranslatePhrase(word == QLatin1String("Parameter") ? QStringLiteral("Parameter")
                                                                 : QStringLiteral("Virtual"));
}

// A reference stores only a position, so the line is built from the select operation at that
// position within the same task. Slot 1 holds the kind, 2 the variable letters, 3 the bracketed
// name, 4 the type and 5 the picture.
void FormatReferenceLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Reference *r = side ? rowAt(side->Operations_Reference, index) : nullptr;
    // Positions count from 1. A lower one could never match, so the search is skipped and the line
    // stays empty.
    if (!r || r->Seq_No < 1)
        return;
    const int prog = r->Program_ID, task = r->Task_ID;
    int seen = 0;
    const int row = findInRange(
        side->Operations_Select, GetOperationsSelectIndexRange_Comps(aSide, prog, task),
        [&](const TOperation_Select &s) {
            // The counter goes up only after the program and task have matched, so rows of other
            // tasks are not counted. With Seq_No 3 the third select of this task is taken. Moving
            // the increment ahead of those tests would change which row is found.
            return s.Program_ID == prog && s.Task_ID == task && ++seen == r->Seq_No;
        });
    if (row < 0)
        return;
    const TOperation_Select &s = side->Operations_Select[std::size_t(row)];
    const QString word = s.Select_MOD == QLatin1Char('R') ? QStringLiteral("Column")
        : s.IS_Prm == QLatin1Char('Y')                    ? QStringLiteral("Parameter")
                                                          : QStringLiteral("Virtual");
    out.t(2) = foundation::GetVariableLetters(s.Variable_AA_ID);
    if (word == QLatin1String("Column")) {
        // The field ISN is turned into the column's ID within its table, which the name, type and
        // picture lookups below all need. The name is shown with its table, as in
        // "[Orders].[Date]".
        const int f = GetTableFieldIDByISN(aSide, s.Table_ID, s.Field_ISN);
        out.t(3) = QLatin1Char('[') + GetTableName(aSide, s.Table_ID) + QStringLiteral("].[")
            + GetTableFieldName(aSide, s.Table_ID, f) + QLatin1Char(']');
        out.t(4) = TranslatePhrase(GetTableFieldTypeText(
            aSide, s.Table_ID, f, GetTableFieldAttribute(aSide, s.Table_ID, f)));
        // The name as the sources spell it; properties are matched exactly.
        out.t(5) = GetTableFieldPropertyValue(aSide, s.Table_ID, f, QStringLiteral("PICTURE"));
    } else {
        // A virtual field or parameter belongs to no table, so its name stands alone in brackets.
        out.t(3)
            = QLatin1Char('[') + GetVirtualName(aSide, prog, task, s.Field_ISN) + QLatin1Char(']');
        const int m = GetVirtualFieldIDFromV10ID(aSide, prog, task, s.Field_ISN);
        out.t(4) = TranslatePhrase(GetVirtualFieldTypeText(
            aSide, prog, task, GetVirtualFieldAttributeName(aSide, prog, task, m), m));
        out.t(5) = GetVirtualFieldPicture(aSide, prog, task, m);
    }
    out.t(1) = TranslatePhrase(word);
}

void FormatRemarkLine(model::SideRef aSide, int index, LogicLineTexts &out,
                      const foundation::CompareOptions &options)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Remark *r = side ? rowAt(side->Operations_Remark, index) : nullptr;
    if (!r)
        return;
    // Outside the HTML report the remark is indented by three spaces. The HTML report receives the
    // text unchanged.
    out.t(1) = options.rbHTMLReport ? r->Remark : QStringLiteral("   ") + r->Remark;
}

// Slots 1 to 3 name the variable being updated, 4 and 5 the new value, and 9 and 10 the condition.
// The variable is identified by its own ID together with its parent's ID, and both are needed for
// the letters and for the name.
void FormatUpdateLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Update *u = side ? rowAt(side->Operations_Update, index) : nullptr;
    if (!u)
        return;
    const int prog = u->Program_ID, task = u->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Update:")) + QLatin1Char(' ');
    out.t(2) = u->Field;
    out.t(3) = GetFieldLetters(aSide, prog, task, u->v10_VariableID, u->v10_ParentID)
        + QStringLiteral("   ")
        + GetVariableName(aSide, prog, task, u->v10_VariableID, u->v10_ParentID);
    // The number is the stored reference, shown without conversion. The expression's text follows
    // in its own slot.
    out.t(4) = TranslatePhrase(QStringLiteral("With:")) + QLatin1Char(' ')
        + QString::number(u->Expression);
    out.t(5) = TranslatePhrase(ReplaceVariableLettersInExpression(
        aSide, prog, task, referencedExpressionText(aSide, prog, task, u->Expression)));
    const ConditionTexts c = conditionTexts(aSide, prog, task, u->Flow_CND);
    out.t(9) = c.yesNo;
    // "N" gives the condition word with a fixed "No", and an expression adds its text in slot 10.
    // Otherwise the plain yes/no word set above stays.
    if (c.yn == QLatin1String("N"))
        out.t(9) = conditionWord() + QStringLiteral(" No");
    else if (c.isExpression) {
        out.t(9) = conditionWord() + QLatin1Char(' ') + c.yn;
        out.t(10) = c.expression;
    }
    // An update line shows at most this much of its expression and of its condition.
    constexpr int kUpdateTextLength = 50;
    // The cut comes last, once the texts are translated and complete, so the limit applies to what
    // is shown. A text of 60 characters loses its last 10, and a shorter one is unchanged.
    out.t(9).truncate(kUpdateTextLength);
    out.t(5).truncate(kUpdateTextLength);
}

// Slot 1 tells the kind of block and stays empty for an unknown mode. Slot 2 holds the condition
// in short form, and 3 the text of its expression.
void FormatBlockLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Block *b = side ? rowAt(side->Operations_Block, index) : nullptr;
    if (!b)
        return;
    const QChar mode = b->Mode;
    if (mode == QLatin1Char('I'))
        out.t(1) = TranslatePhrase(QStringLiteral("Block If"));
    else if (mode == QLatin1Char('E'))
        out.t(1) = TranslatePhrase(QStringLiteral("Block Else"));
    else if (mode == QLatin1Char('L'))
        out.t(1) = TranslatePhrase(QStringLiteral("Block While"));
    out.t(2) = YesNoOrNumber(b->Flow_CND);
    // The values -1 and -2 refer to no expression, so slot 3 stays empty for them. Any other value
    // is looked up as a flow ISN and its literals are translated.
    if (b->Flow_CND != -1 && b->Flow_CND != -2)
        out.t(3) = TranslateExpressionLiterals(
            aSide, GetExpressionTextByFlowISN(aSide, b->Program_ID, b->Task_ID, false, b->Flow_CND),
            b->Program_ID, b->Task_ID);
}

// The message comes either from an expression or from a fixed text, and both use slots 2 and 3.
// Slot 1 holds the verify mode, 5 the place of display, and 8 and 9 the condition.
void FormatVerifyLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Verify *v = side ? rowAt(side->Operations_Verify, index) : nullptr;
    if (!v)
        return;
    const int prog = v->Program_ID, task = v->Task_ID;
    // An expression takes precedence over the fixed text. Slot 2 shows the stored reference, while
    // the text lookup needs that reference converted to an expression ID first.
    if (v->Expression != 0) {
        out.t(2) = QString::number(v->Expression);
        out.t(3) = GetExpressionText(aSide, prog, task,
                                     GetExpressionIDByFlowISN(aSide, prog, task, v->Expression));
    } else {
        // A "0" marks the message in slot 3 as the operation's own text and not that of an
        // expression.
        out.t(2) = QStringLiteral("0");
        out.t(3) = v->Text;
    }
    out.t(1) = TranslatePhrase(DecodeVerifyMode(QString(v->Mode), true));
    // Only 'B' means a box. Every other value, a blank one included, is shown as the status line.
    out.t(5) = TranslatePhrase(v->Display == QLatin1Char('B') ? QStringLiteral("Disp: Box")
                                                              : QStringLiteral("Disp: Status"));
    const ConditionTexts c = conditionTexts(aSide, prog, task, v->Flow_CND);
    out.t(8) = c.yesNo;
    // The order of the tests matters: "N" is settled first with a fixed "No", and only then is an
    // expression considered, with its text in slot 9.
    if (c.yn == QLatin1String("N"))
        out.t(8) = conditionWord() + QStringLiteral(" No");
    else if (c.isExpression) {
        out.t(8) = conditionWord() + QLatin1Char(' ') + c.yn;
        out.t(9) = c.expression;
    }
}

// Slots 2 and 3 hold the expression's number and text, 5 the variable that receives the result,
// and 6 and 7 the condition. Slot 5 stays empty when no return variable is set.
void FormatEvaluateLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Evaluate *e = side ? rowAt(side->Operations_Evaluate, index) : nullptr;
    if (!e)
        return;
    const int prog = e->Program_ID, task = e->Task_ID;
    out.t(1) = TranslatePhrase(QStringLiteral("Evaluate:"));
    out.t(2) = QString::number(e->Expression);
    out.t(3) = referencedExpressionText(aSide, prog, task, e->Expression);
    if (e->v10_ReturnVariableID > 0)
        out.t(5) = TranslatePhrase(QStringLiteral("Result:")) + QLatin1Char(' ')
            + GetVariableName(aSide, prog, task, e->v10_ReturnVariableID, e->v10_ReturnParentID);
    const ConditionTexts c = conditionTexts(aSide, prog, task, e->Flow_CND);
    out.t(7) = c.yesNo;
    // Slot 6 takes its word from slot 7, so it is built before the expression's text can replace
    // that word.
    if (c.yn != QLatin1String("Y"))
        out.t(6) = conditionWord() + QLatin1Char(' ') + out.t(7);
    if (c.isExpression)
        out.t(7) = c.expression;
}

// Describes the linked table, its index, the direction and the condition. The number, name and
// index depend on whether the table belongs to this side or to a component, because a component's
// table has no number or key here.
void FormatLinkLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Link *l = side ? rowAt(side->Operations_Link, index) : nullptr;
    if (!l)
        return;
    static const std::pair<char, const char *> modes[] = {
        { 'A', "Link Create:" }, { 'J', "Link I.Join:" }, { 'O', "Link L.O.Join:" },
        { 'R', "Link Query:" },  { 'W', "Link Write:" },
    };
    QString word;
    for (const auto &[code, text] : modes) {
        // The mode letters are distinct, so at most one entry sets the word. An unlisted mode
        // leaves slot 1 empty, and the rest of the line is still built.
        if (l->Mode == QLatin1Char(code))
            word = QString::fromLatin1(text);
    }
    if (!word.isEmpty())
        out.t(1) = TranslatePhrase(word) + QLatin1Char(' ');
    const bool fromComponent = l->Magic_Component_ID > 0;
    if (l->Magic_Component_ID == 0)
        out.t(2) = QString::number(l->Table_ID);
    out.t(4) = TranslatePhrase(QStringLiteral("Index")) + QLatin1Char(':');
    // For a table of this side the stored key ISN is converted to the index number, which gets a
    // slot of its own after the label.
    if (!fromComponent)
        out.t(5) = QString::number(GetTableKeyIDByISN(aSide, l->Table_ID, l->Key_ISN));
    // A name changed in the task is shown as it is, and no name is then looked up in the table or
    // in the component.
    if (!l->Table_Changed_Name.isEmpty()) {
        out.t(3) = l->Table_Changed_Name;
    } else {
        out.t(3) = GetTableName(aSide, l->Table_ID);
        if (fromComponent) {
            // With component data loaded, the name is looked up by the table's v10 ID. Without it,
            // the item kept for the component is used, and that is found by Table_ID.
            out.t(3) = componentDataLoaded()
                ? GetComponentTableName(aSide, l->Magic_Component_ID, l->Table_v10ID, true)
                : GetComponentItemName(aSide, l->Magic_Component_ID, ciDataSource, 0, false, false,
                                       l->Table_ID);
            // A component's key cannot be converted through this side's tables, so the stored ISN
            // is shown. Label and number share slot 4 here, as in "Index: 8", and slot 5 stays
            // empty.
            out.t(4) = TranslatePhrase(QStringLiteral("Index")) + QStringLiteral(": ")
                + QString::number(l->Key_ISN);
        }
    }
    // Only 'A' counts as the default direction. Every other value is shown as reversed.
    out.t(6) = TranslatePhrase(QStringLiteral("Direction:")) + QLatin1Char(' ')
        + TranslatePhrase(l->Direction == QLatin1Char('A') ? QStringLiteral("Default")
                                                           : QStringLiteral("Reversed"));
    // A link line shows its condition only in short form, without the text of an expression. Slot
    // 7 stays empty when the short form is "Y".
    const QString yn = YNOrNumber(l->Flow_CND);
    if (yn != QLatin1String("Y"))
        out.t(7) = QStringLiteral("Cnd: ") + yn;
}

void FormatDeclareLine(model::SideRef aSide, int index, LogicLineTexts &out)
{
    out.clear();
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Declare *d = side ? rowAt(side->Operations_Declare, index) : nullptr;
    if (!d)
        return;
    out.t(1) = TranslatePhrase(QStringLiteral("Declare"));
    // A table of a component is shown by name only, and slot 2 stays empty because Table_ID is not
    // a table number of this side. A table of this side shows both number and name.
    if (d->Magic_Component_ID != 0) {
        out.t(3) = GetComponentItemName(aSide, d->Magic_Component_ID, ciDataSource, 0, false, false,
                                        d->Table_ID);
    } else {
        out.t(2) = QString::number(d->Table_ID);
        out.t(3) = GetTableName(aSide, d->Table_ID);
    }
}

// Returns the details of one select operation by value. It first copies the stored references,
// then finds type, picture and model by the kind of variable, and finally writes the labels. When
// the side or row is missing, the result keeps its default values.
RangeLocateLine FormatRangeLocateLine(model::SideRef aSide, int index, bool longLabels)
{
    RangeLocateLine out;
    const TComp_Data *side = sideOf(aSide);
    const TOperation_Select *s = side ? rowAt(side->Operations_Select, index) : nullptr;
    if (!s)
        return out;
    const int prog = s->Program_ID, task = s->Task_ID;
    // These are the stored references, unconverted. The labels further down show expression IDs
    // worked out from them, so the two sets of numbers can differ.
    out.Locate_Min = s->Locate_Min;
    out.Locate_Max = s->Locate_Max;
    out.Range_Min = s->Range_Min;
    out.Range_Max = s->Range_Max;
    out.ASS = s->ASS;
    // The kind stays in English here, because the branch below compares it and nothing in this
    // method translates it.
    out.kindWord = s->Select_MOD == QLatin1Char('R') ? QStringLiteral("Column")
        : s->IS_Prm == QLatin1Char('Y')              ? QStringLiteral("Parameter")
                                                     : QStringLiteral("Virtual");
    // This number is a position among the selects of its kind. For a column of a loaded component
    // it is replaced below by the column's own number.
    out.fieldNumber
        = QString::number(GetSelectKindOrdinal(aSide, prog, task, s->Operation_ID, s->Break_ID));
    out.name = GetVariableName(aSide, prog, task, s->v10_Field_ID, GetTaskV10ID(aSide, prog, task));

    if (out.kindWord == QLatin1String("Column")) {
        const int f = GetTableFieldIDByISN(aSide, s->Table_ID, s->Field_ISN);
        if (s->Magic_Component_ID <= 0) {
            out.typeText = TranslatePhrase(GetTableFieldTypeText(
                aSide, s->Table_ID, f, GetTableFieldAttribute(aSide, s->Table_ID, f)));
            out.picture = GetTableFieldPropertyValue(aSide, s->Table_ID, f, kPictureProperty);
        } else if (componentDataLoaded()) {
            // From here the lookups use the component's side, since its tables and columns are
            // numbered there. The table is found in two steps: Table_ISN gives the component
            // item's ID, and that ID gives the table's index. Without loaded component data, the
            // type and picture stay empty.
            const model::SideRef component = aSide.component(s->Magic_Component_ID);
            const int table = FindTableIndexByV10ID(
                component,
                GetComponentItemID(aSide, s->Magic_Component_ID, ciDataSource, s->Table_ISN));
            const int field = GetTableFieldIDByISN(component, table, s->Field_ISN);
            out.fieldNumber = QString::number(field);
            out.typeText = TranslatePhrase(GetTableFieldTypeText(
                component, table, field, GetTableFieldAttribute(component, table, field)));
            out.picture = GetTableFieldPropertyValue(component, table, field, kPictureProperty);
        }
        const int model = GetTableFieldModel(aSide, s->Table_ID, f);
        out.numberText = QString::number(model);
        const int modelComponent = GetTableFieldComponentID(aSide, s->Table_ID, f);
        // Models of a component are numbered on after this side's own models. With 40 own models,
        // index 5 in the component gives "45", which replaces the plain model number written
        // above.
        if (modelComponent > 0 && componentDataLoaded())
            out.numberText = QString::number(
                FindModelIndexByV10ID(aSide.component(modelComponent),
                                      GetComponentItemID(aSide, modelComponent, ciModel, model))
                + CountModels(aSide));
    } else {
        const int row = FindVirtualFieldIndexByISN(aSide, prog, task, s->Field_ISN);
        // When no virtual field is found, the type, picture and model stay empty, but the labels
        // and the initial value are still filled.
        if (row >= 0) {
            const TVirtual_Field &v = side->Virtuals[std::size_t(row)];
            // A field based on a model takes its type and picture from the model. Only a field
            // without one uses its own attribute and picture.
            if (v.Model != 0) {
                if (v.Magic_Component_ID <= 0) {
                    const ModelTypeAndPicture m = GetModelTypeAndPicture(aSide, v.Model);
                    out.picture = m.picture;
                    out.typeText = m.typeText;
                } else {
                    int number = 0;
                    // Picture and type are filled by reference, in that order. The number is also
                    // returned but not used, because the model is shown by name below.
                    GetComponentModelTypeAndPicture(aSide, v.Magic_Component_ID, v.Model,
                                                    out.picture, out.typeText, number, true);
                }
                out.numberText = v.Magic_Component_ID != 0
                    ? GetComponentModelName(aSide, v.Magic_Component_ID, v.Model, true)
                    : GetModelNumberAndName(aSide, v.Model);
                out.modelReference = v.Model;
            } else {
                out.typeText = TranslatePhrase(GetVirtualFieldTypeText(
                    aSide, prog, task, GetVirtualAttributeName(aSide, v.AttributeID), v.Field_ID));
                out.picture = GetVirtualFieldPicture(aSide, prog, task, v.Field_ID);
            }
        }
    }

    // The stored value is a flow ISN, and the label shows the expression ID found for it. If 31
    // belongs to expression 4, the lower range bound reads "Range from: 4" with long labels and
    // "Range: 4" with short ones. Zero or less gives an empty text.
    const auto label = [&](const char *longLabel, const char *shortLabel, int value) {
        if (value <= 0)
            return QString();
        return TranslatePhrase(QString::fromLatin1(longLabels ? longLabel : shortLabel))
            + QStringLiteral(": ")
            + QString::number(GetExpressionIDByFlowISN(aSide, prog, task, value));
    };
    out.locateFrom = label("Locate from", "Locate", s->Locate_Min);
    out.locateTo = label("Locate to", "To", s->Locate_Max);
    out.rangeFrom = label("Range from", "Range", s->Range_Min);
    out.rangeTo = label("Range to", "To", s->Range_Max);
    // As in the labels, the number shown is the expression ID, whereas the ASS field returned
    // above keeps the stored value.
    if (s->ASS > 0) {
        out.initExpressionNumber
            = QString::number(GetExpressionIDByFlowISN(aSide, prog, task, s->ASS));
        // Literals are translated first, and variable letters are replaced in the result.
        out.initText = ReplaceVariableLettersInExpression(
            aSide, prog, task,
            TranslateExpressionLiterals(
                aSide, GetExpressionTextByFlowISN(aSide, prog, task, false, s->ASS), prog, task));
        // An expression can span several lines, and its breaks are removed so that the text fits a
        // single line.
        RemoveLineBreaks(out.initText);
    }
    return out;
}

} // namespace text
