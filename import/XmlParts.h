#pragma once
// Helpers the package readers share; not for use outside import/.
#include "import/SheetTypes.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstring>

namespace vantu::import::xml {

// Element and attribute names without their prefix: writers choose prefixes freely ("x:c").
inline const char* Local(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

inline bool Is(const pugi::xml_node& node, const char* local)
{
    return node.type() == pugi::node_element && std::strcmp(Local(node.name()), local) == 0;
}

inline pugi::xml_node Child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (Is(c, local))
            return c;
    return {};
}

// The attribute of that local name; with `prefixed`, only one that carries a prefix (the
// relationship id "r:id", not a plain "id").
inline pugi::xml_attribute Attr(const pugi::xml_node& node, const char* local,
                                bool prefixed = false)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        if (prefixed && !std::strchr(name, ':'))
            continue;
        if (std::strcmp(Local(name), local) == 0)
            return a;
    }
    return {};
}

inline QString Text(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

// Whitespace-only text is kept: " " is a value.
inline void Load(pugi::xml_document& doc, QByteArrayView bytes, const QString& part)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), static_cast<std::size_t>(bytes.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!result)
        throw ImportError(QStringLiteral("The workbook is damaged: its part %1 is not readable "
                                         "XML (%2 at byte %3).")
                              .arg(part, QString::fromUtf8(result.description()))
                              .arg(result.offset)
                              .toStdString());
}

} // namespace vantu::import::xml
