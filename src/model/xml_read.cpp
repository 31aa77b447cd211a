#include "model/xml_read.h"

#include <cstring>

namespace model {

QString AttrText(const pugi::xml_node &aNode, const char *aName)
{
    const pugi::xml_attribute attr = aNode.attribute(aName);
    return attr ? QString::fromUtf8(attr.value()) : QString();
}

int TextToIntOrZero(const QString &aText)
{
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int AttrInt(const pugi::xml_node &aNode, const char *aName)
{
    const pugi::xml_attribute attr = aNode.attribute(aName);
    if (!attr)
        return 0;
    return TextToIntOrZero(QString::fromUtf8(attr.value()));
}

QString NodeName(const pugi::xml_node &aNode)
{
    return QString::fromUtf8(aNode.name());
}

int ElementChildCount(const pugi::xml_node &aNode)
{
    int count = 0;
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling())
        count += child.type() == pugi::node_element;
    return count;
}

bool IsElement(const pugi::xml_node &aNode)
{
    return aNode.type() == pugi::node_element;
}

pugi::xml_node FirstElementChild(const pugi::xml_node &aNode)
{
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling()) {
        if (IsElement(child))
            return child;
    }
    return {};
}

bool NameIs(const pugi::xml_node &aNode, const char *aName)
{
    return std::strcmp(aNode.name(), aName) == 0;
}

bool NameIsOneOf(const pugi::xml_node &aNode, std::initializer_list<const char *> aNames)
{
    for (const char *name : aNames) {
        if (NameIs(aNode, name))
            return true;
    }
    return false;
}

} // namespace model
