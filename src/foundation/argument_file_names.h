// The process's arguments as text, each naming the file whose bytes it holds. An argument is
// taken as given, never trimmed. A name whose bytes are not text in the file-name encoding (a
// byte that is not UTF-8) cannot be handed to the file functions as text, since decoding it
// replaces that byte: where such a name leads to something, the argument becomes a name of the
// same object that the process opened by the bytes given, so that the file named is the file
// read; the decoded name is kept to show to the user.
#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

QStringList ProcessArguments(int argc, char *argv[]);

// The name to show for a file name ProcessArguments gave: the argument as decoded, where the
// name stands for one the process opened by its bytes; otherwise the name itself.
QString ShownFileName(const QString &aFileName);

} // namespace foundation
