#include "foundation/xml_path.h"

namespace foundation {

pugi::xml_node FindXMLNodeByPath(const pugi::xml_node &aStart, const QStringList &aPath,
                                 bool aCreate)
{
    if (!aStart)
        return {};
    pugi::xml_node node = aStart;
    for (const QString &name : aPath) {
        const QByteArray utf8 = name.toUtf8();
        pugi::xml_node next = node.child(utf8.constData());
        if (!next) {
            if (!aCreate)
                return {};
            // Completes the path from here: this name and every following one become new
            // children, each appended to the one before.
            next = node.append_child(utf8.constData());
            if (!next)
                return {};
        }
        node = next;
    }
    return node;
}

} // namespace foundation
