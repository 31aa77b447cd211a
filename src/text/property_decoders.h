// Words for the one-letter (and a few numeric) codes under which the sources store task,
// data-source, index, I/O-device, event, sort, range and message-box properties.
//
// Codes and property names compare exactly, case included. A property name that a decoder
// does not know, or a code that is not in its table, gives the empty text unless said below.
// Words pass through the phrase translation, so the Japanese interface shows them translated;
// DecodeDotNetLanguage and GetInvokeKind do not translate.
#pragma once

#include "records/record_enums.h"

#include <QString>

namespace text {

QString DecodeTaskType(const QString &aCode);
QString DecodeEvaluateCondition(const QString &aCode);
// The task type (as for DecodeTaskType) chooses the table: Rich Client and Web Client tasks
// know D, N and O; every other type D, N, W and P.
QString DecodeTransactionMode(const QString &aMode, const QString &aTaskType);
QString DecodeTransactionBegin(const QString &aCode);
QString DecodeLockingStrategy(const QString &aCode);
QString DecodeCacheStrategy(const QString &aCode);
QString DecodeErrorBehaviour(const QString &aCode);

// ACCESS, SHARE, OPEN, CACHE and IDENTIFY of a data source as a task opens it.
QString DecodeDataSourceOpenProperty(const QString &aName, const QString &aCode);
// Which paper sizes an I/O device's PAPERSIZE is named from: the merge program names the common
// ones, the compare program every size the studio offers (the envelopes, B4, B5 and the rest).
enum class PaperSizeNames { Common, All };

// MEDIA, ACCESS, FORMAT, PDLG, ORIENTATION, PAPERSIZE and CHARSET of an I/O device; an
// unknown PDLG code comes back itself (translated).
QString DecodeIODeviceProperty(const QString &aName, const QString &aCode,
                               PaperSizeNames aPaperSizes = PaperSizeNames::Common);
// AREA and CHILD of a form.
QString DecodeFormAreaProperty(const QString &aName, const QString &aCode);
// TRIGGER_TYPE and FORCE_EXIT of a user event.
QString DecodeEventProperty(const QString &aName, const QString &aCode);
// SORT_TYPE and DIRECTION.
QString DecodeSortProperty(const QString &aName, const QString &aCode);
// Properties of a data source of the data repository; "Hint" Y gives aHintText.
QString DecodeDataSourceProperty(const QString &aName, const QString &aCode,
                                 const QString &aHintText);
// Properties of an index of a data source; "HINT" Y gives aHintText.
QString DecodeIndexProperty(const QString &aName, const QString &aCode, const QString &aHintText);
// ORDER and USAGE of a range or locate line.
QString DecodeRangeUsageProperty(const QString &aName, const QString &aCode);
// MODE of a range field.
QString DecodeRangeMode(const QString &aName, const QString &aCode);
// The stored forced-update flag of an Update line is inverted: Y means "No".
QString DecodeForceUpdateFlag(const QString &aCode);
QString DecodeIncrementalFlag(const QString &aCode);
// IMAGE and BUTTONS of a message box.
QString DecodeMessageBoxProperty(const QString &aName, const QString &aCode);

// C "C#", V "VB.NET"; not translated.
QString DecodeDotNetLanguage(const QString &aCode);
// The argument-list kind of an Invoke line by its type letter; any letter that is not W, L, U,
// "." or C is an operating-system command.
records::TArgumentType GetInvokeKind(const QString &aTypeLetter);

// The initial mode of a task: M, E, D, C, P, L, R, K, S, O, N; any other code is an expression
// ("By Expression"). Not translated here.
QString DecodeInitialMode(const QString &aCode);
// E, W and R of a Verify line ("Verify Error" ... in the long form); any other code itself.
QString DecodeVerifyMode(const QString &aCode, bool aLongForm);
// The service kind of an Invoke UDP or web-service line; empty for an unknown code.
QString DecodeServiceType(const QString &aCode);
// The kind of a help screen; empty for an unknown code.
QString DecodeHelpType(const QString &aCode);

} // namespace text
