/*
 * Compares the names and version in the desktop entry and the metainfo file with the version block
 * in the resource script. One reader parses key=value lines, the other streams XML; the results of
 * both go through one shared comparison as an Identity. The developer is checked for the metainfo
 * alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QString>
#include <QTextStream>
#include <QXmlStreamReader>
#include <string>

#include "ResourceScriptTables.h"

namespace {

// What the desktop shows of the program: it must agree with the version
// block the program carries.
struct Identity {
  QString name;
  QString koreanName;
  QString version;
  QString developer;
};

std::string VersionBlockVersion() {
  std::string version;
  for (const std::uint16_t part : resource_script::Module().version.fileVersion) {
    version += (version.empty() ? "" : ".") + std::to_string(part);
  }
  return version;
}

// The keys of the desktop entry's main group.
QHash<QString, QString> DesktopEntryKeys() {
  QFile file(QStringLiteral(QUORVEL_DESKTOP_ENTRY));
  QHash<QString, QString> keys;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return keys;
  }
  QTextStream in(&file);
  QString group;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    // Tracking the group keeps a "Name" key in a later group from replacing the main one.
    if (line.startsWith(u'[')) {
      group = line;
    } else if (group == u"[Desktop Entry]" && line.contains(u'=')) {
      // Splits at the first "=" only: "Exec=a --b=c" gives the key "Exec" and the value "a --b=c".
      keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
  }
  return keys;
}

void ReadMetainfoElement(QXmlStreamReader& xml, Identity& identity) {
  const QLatin1String lang("xml:lang");
  const bool korean = xml.attributes().value(lang) == u"ko";
  const bool untranslated = !xml.attributes().hasAttribute(lang);
  // The first release with a version wins, so the current one must precede older ones.
  if (xml.name() == u"release" && identity.version.isEmpty()) {
    identity.version = xml.attributes().value(QLatin1String("version")).toString();
  } else if (xml.name() == u"name" && untranslated) {
    // Moves the reader on to the element's end tag, which is why the language attributes are read
    // beforehand.
    identity.name = xml.readElementText();
  } else if (xml.name() == u"name" && korean) {
    identity.koreanName = xml.readElementText();
  } else if (xml.name() == u"developer_name") {
    identity.developer = xml.readElementText();
  }
}

Identity ReadMetainfo() {
  QFile file(QStringLiteral(QUORVEL_METAINFO));
  Identity identity;
  // An unopened file leaves the fields blank, for the comparison to catch.
  if (!file.open(QIODevice::ReadOnly)) {
    return identity;
  }
  QXmlStreamReader xml(&file);
  // A parse error also ends this loop, so the check after it tells malformed XML from a normal
  // end.
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      ReadMetainfoElement(xml, identity);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return identity;
}

// The untranslated name pairs with InternalName and the Korean one with ProductName.
void ExpectMatchesVersionBlock(const Identity& identity) {
  EXPECT_EQ(identity.name.toStdString(), ScriptVersionValue("InternalName"));
  EXPECT_EQ(identity.koreanName.toStdString(), ScriptVersionValue("ProductName"));
  EXPECT_EQ(identity.version.toStdString(), VersionBlockVersion());
}

TEST(DesktopEntry, AgreesWithVersionBlock) {
  const QHash<QString, QString> keys = DesktopEntryKeys();
  ASSERT_FALSE(keys.isEmpty()) << QUORVEL_DESKTOP_ENTRY;
  // The values fill Identity by position, so their order must follow its fields.
  ExpectMatchesVersionBlock({keys.value(QStringLiteral("Name")),
                             keys.value(QStringLiteral("Name[ko]")),
                             keys.value(QStringLiteral("X-Quorvel-Version")),
                             {}});
}

TEST(Metainfo, AgreesWithVersionBlock) {
  const Identity identity = ReadMetainfo();
  ExpectMatchesVersionBlock(identity);
  EXPECT_EQ(identity.developer.toStdString(), ScriptVersionValue("CompanyName"));
}

}  // namespace
