/*
 * Scans the rows of the side being loaded and rebuilds the lists that name objects indirectly:
 * through typed literals in expressions, through ProgIdx calls and through control properties. The
 * builders work on the current data, so they run after its expressions, programs, tasks and
 * properties are read and before it moves into a side's slot. Literal builders share one text
 * scanner, which hands each find to a callback that adds the row. Except for the ProgIdx list, a
 * build starts from a remembered capacity, raises it as rows come in and gives back the unused
 * room at the end.
 */
#include "compare_app/loading/derived_lists.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/text/references.h"

#include "foundation/interned_names.h"
#include "model/store.h"

#include <QString>
#include <map>
#include <tuple>
#include <vector>

namespace compare_app::loading {

namespace {

using namespace records;

::model::TComp_Data &currentData()
{
    return *::model::sideData(-1);
}

// Empty, non-numeric and out-of-range text all give 0, which the caller's test for a positive
// program number then drops.
int numberOrZero(const QString &aText)
{
    bool ok = false;
    const int value = aText.toInt(&ok);
    return ok ? value : 0;
}

// Program numbers are 16 bits wide where these lists keep them.
int wordValueOrZero(int aNumber)
{
    // A number that does not fit gives 0 instead of wrapping round: 70000 would otherwise turn
    // into 4464, the number of another program.
    return aNumber >= 0 && aNumber <= 65535 ? aNumber : 0;
}

// A list is given its capacity as room; when its count comes within the margin of the capacity,
// the capacity doubles and stays doubled for later builds.
template<typename T> void startList(std::vector<T> &aRows, int aCapacity)
{
    // Swapping with an empty vector releases the old storage, which clear() would keep.
    std::vector<T>().swap(aRows);
    aRows.reserve(std::size_t(std::max(aCapacity, 0)));
}

// Capacity is taken by reference, so the doubling outlives the build. With capacity 1000 and
// margin 100, the 901st row makes the next call raise it to 2000. It is a hint and no limit: rows
// added beyond it between two calls just make the vector reallocate.
template<typename T> void growNearCapacity(std::vector<T> &aRows, int &aCapacity, int aMargin)
{
    if (aCapacity - aMargin < int(aRows.size())) {
        aCapacity = std::max(aCapacity, 1) * 2;
        aRows.reserve(std::size_t(aCapacity));
    }
}

// Every literal of kind word aKind in the text: from the nearest quote before the kind word
// through the kind word. A kind word without a quote before it in what is left of the text
// gives nothing.
template<typename Sink> void scanKind(const QString &aText, const QString &aKind, Sink &&aSink)
{
    QString rest = aText;
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(aKind);
        if (at < 0)
            break;
        // At position 0 there is nothing before the kind word, and a start of -1 would make
        // lastIndexOf search from the end of the text.
        if (at > 0) {
            const qsizetype quote = rest.lastIndexOf(QLatin1Char('\''), at - 1);
            // In '12'PROG the kind word is found at 3 and the quote at 0, so 3 - 0 + 5 = 8
            // characters are taken, the whole literal.
            if (quote >= 0)
                aSink(rest.mid(quote, at - quote + aKind.size()));
        }
        // Cutting through the kind word ends the loop in time and keeps the next search from
        // reaching back to a quote of an earlier literal.
        rest.remove(0, at + aKind.size());
    }
}

} // namespace

void BuildExpressionLiterals(bool aXmlSource)
{
    ::model::TComp_Data &d = currentData();
    DerivedListCapacities &c = projectLoadingState().ListCapacities;
    startList(d.Literals, c.Literals);
    startList(d.Literals_var, c.Literals_var);
    startList(d.Literals_Form, c.Literals_Form);
    // These rows hold the text alone, without the expression it came from, and repeats are kept.
    const auto literal = [&d](const QString &aText) { d.Literals.push_back({ aText }); };
    for (const TExpression &e : d.Expressions) {
        growNearCapacity(d.Literals, c.Literals, 100);
        growNearCapacity(d.Literals_var, c.Literals_var, 100);
        growNearCapacity(d.Literals_Form, c.Literals_Form, 100);
        const QString &text = e.Expression;
        if (aXmlSource) {
            // An export writes program and data-source literals in braces; a plain one counts
            // only where no braced one is written.
            for (const char *kind : { "'PROG", "'DSOURCE" }) {
                const QString braced = QLatin1Char('}') + QLatin1String(kind);
                scanKind(text, braced, literal);
                // The choice is made per expression and per kind: one braced 'PROG literal leaves
                // out the plain 'PROG ones beside it, but has no bearing on 'DSOURCE.
                if (text.contains(QLatin1String(kind)) && !text.contains(braced))
                    scanKind(text, QLatin1String(kind), literal);
            }
        } else {
            for (const char *kind : { "'PROG", "'FILE", "'DSOURCE" })
                scanKind(text, QLatin1String(kind), literal);
        }
        scanKind(text, QStringLiteral("'VAR"), [&](const QString &aText) {
            d.Literals_var.push_back({ e.Program_ID, e.Task_ID, e.Exp_ID, aText });
        });
        scanKind(text, QStringLiteral("'FORM"), [&](const QString &aText) {
            d.Literals_Form.push_back({ e.Program_ID, e.Task_ID, aText });
        });
    }
    d.Literals.shrink_to_fit();
    d.Literals_var.shrink_to_fit();
    d.Literals_Form.shrink_to_fit();
}

void BuildKeyLiterals(bool aXmlSource)
{
    ::model::TComp_Data &d = currentData();
    DerivedListCapacities &c = projectLoadingState().ListCapacities;
    startList(d.Literals_KEY, c.Literals_KEY);
    const QString kind = aXmlSource ? QStringLiteral("'INDEX") : QStringLiteral("'KEY");
    // The map points into d.Expressions, so that vector must not change while the map is in use.
    // Where two rows share the same three numbers, emplace keeps the first.
    std::map<std::tuple<int, int, int>, const QString *> expressions;
    for (const TExpression &e : d.Expressions)
        expressions.emplace(std::tuple(e.Program_ID, e.Task_ID, e.Exp_ID), &e.Expression);
    // A key expression number that matches no row adds nothing; otherwise each key literal found
    // is stored with the table passed in.
    const auto scanKey = [&](int aProgram, int aTask, int aExpression, int aTable) {
        const auto found = expressions.find(std::tuple(aProgram, aTask, aExpression));
        if (found == expressions.end())
            return;
        scanKind(*found->second, kind, [&](const QString &aText) {
            d.Literals_KEY.push_back({ aTable, aText });
        });
    };
    // A program's key expression belongs to its task 0.
    for (const TProgram &p : d.Programs) {
        growNearCapacity(d.Literals_KEY, c.Literals_KEY, 100);
        if (p.Key_Expression > 0)
            scanKey(p.Program_ID, 0, p.Key_Expression, p.Main_Table);
    }
    for (const TTask &t : d.Tasks) {
        growNearCapacity(d.Literals_KEY, c.Literals_KEY, 300);
        if (t.Key_Expression > 0)
            scanKey(t.Program_ID, t.Task_ID, t.Key_Expression, t.Main_Table);
    }
    d.Literals_KEY.shrink_to_fit();
}

void BuildProgIdxValues()
{
    ::model::TComp_Data &d = currentData();
    const QString call = QStringLiteral("ProgIdx");
    std::vector<TProgIDX>().swap(d.ProgIDX_Values);
    for (const TExpression &e : d.Expressions) {
        // A name met only inside quoted text is no call.
        if (!e.Expression.contains(call)
            || !::compare_app::text::StripQuotedParts(e.Expression, QLatin1Char('\''))
                    .contains(call))
            continue;
        QStringList arguments;
        QString rest = e.Expression;
        for (qsizetype at = rest.indexOf(call); at >= 0; at = rest.indexOf(call)) {
            arguments.append(::compare_app::text::GetBracketedText(
                rest.mid(at + 1), QLatin1Char('('), QLatin1Char(')')));
            // Removing only two characters past the start of the name breaks this match but leaves
            // the arguments in place, so a ProgIdx call nested in them is still found.
            rest.remove(0, at + 2);
        }
        for (const QString &argument : arguments) {
            if (argument.trimmed().isEmpty())
                continue;
            // A call of one argument has no comma: its name part is empty.
            const qsizetype comma = argument.indexOf(QLatin1Char(','));
            const QString first = comma < 0 ? QString() : argument.left(comma);
            // For the argument 'Abc','TRUE'LOG the comma is at 5: the name part 'Abc' loses its
            // first and last character and gives Abc, and the rest loses its opening quote and
            // gives TRUE'LOG, which sets the flag.
            const QString flag = (comma < 0 ? argument : argument.mid(comma + 1)).mid(1);
            const QString name = first.size() < 2 ? QString() : first.mid(1, first.size() - 2);
            // Calls without a comma end here too, so a one-argument call gives no row.
            if (name.trimmed().isEmpty())
                continue;
            d.ProgIDX_Values.push_back(
                { e.Program_ID, e.Task_ID, e.Exp_ID, name, flag == QLatin1String("TRUE'LOG") });
        }
    }
}

void BuildSelectProgramList()
{
    ::model::TComp_Data &d = currentData();
    DerivedListCapacities &c = projectLoadingState().ListCapacities;
    startList(d.Select_Programs, c.Select_Programs);
    for (const TDisplay_Item_Property &r : d.Display_Item_Properties) {
        growNearCapacity(d.Select_Programs, c.Select_Programs, 100);
        const int program = numberOrZero(r.Value);
        // Only properties with component number 0 count, and the two number tests come first to
        // spare most rows the name lookup.
        if (r.Magic_Component_ID == 0 && program > 0
            && foundation::GetDisplayItemPropertyName(r.PropertyNameID)
                == QLatin1String("SelectProgram"))
            d.Select_Programs.push_back({ wordValueOrZero(program), r.Task_ID, r.Display_ID });
    }
    d.Select_Programs.shrink_to_fit();
}

} // namespace compare_app::loading
