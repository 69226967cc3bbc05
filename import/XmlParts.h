#pragma once
// Helpers the package readers share; not for use outside import/.
#include "import/SheetTypes.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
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

// Start tags of one local name ("si" counts <si>, <si/> and <x:si ...>), counted on the bytes
// before a tree is built: a part of millions of tiny elements takes many times its size as a
// tree, so too many are refused before that.
inline std::int64_t CountStartTags(QByteArrayView xml, QByteArrayView local, std::int64_t stopAfter)
{
    std::int64_t count = 0;
    const char* p = xml.data();
    const char* const end = p + xml.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
        ++p;
        const char* name = p;
        while (p < end && *p != ':' && *p != '>' && *p != '/' && *p != ' ' && *p != '\t' &&
               *p != '\n' && *p != '\r')
            ++p;
        if (p < end && *p == ':')
            name = ++p;
        while (p < end && *p != '>' && *p != '/' && *p != ' ' && *p != '\t' && *p != '\n' &&
               *p != '\r')
            ++p;
        if (QByteArrayView(name, p - name) == local && ++count > stopAfter)
            break;
    }
    return count;
}

inline void CheckCount(QByteArrayView xml, QByteArrayView local, std::int64_t bound,
                       const QString& what)
{
    if (CountStartTags(xml, local, bound) > bound)
        throw ImportError(
            QStringLiteral("The workbook is too large to read: %1.").arg(what).toStdString());
}

} // namespace vantu::import::xml
