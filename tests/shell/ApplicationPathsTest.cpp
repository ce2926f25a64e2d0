#include "shell/ApplicationPaths.h"
#include "platform/Bundle.h"
#include "support/Isolation.h"
#include "support/TestBundles.h"

#include <QDir>

#include <functional>

namespace {

struct CopiesCase
{
    const char* name;
    QStringList copies;   // below the applications folder, or below the home when they start with "~/"
    const char* expected; // one of the copies; null when none is chosen
};

const CopiesCase kCopies[] = {
    {"MakerFolderListedAfterApplications", {"Aaa.app", "BRENVIK/Aaa.app"}, "BRENVIK/Aaa.app"},
    {"MakerFolderListedBeforeApplications", {"Zzz.app", "BRENVIK/Zzz.app"}, "BRENVIK/Zzz.app"},
    {"OneFolderBelowTheMakerFolder", {"Aaa.app", "BRENVIK/Compta/Aaa.app"}, "BRENVIK/Compta/Aaa.app"},
    {"TwoFoldersBelowTheMakerFolderIgnored", {"Aaa.app", "BRENVIK/Compta/Anciens/Aaa.app"}, "Aaa.app"},
    {"LastCopyOfTheMakerFolderWins", {"BRENVIK/Aaa.app", "BRENVIK/Bbb.app"}, "BRENVIK/Bbb.app"},
    {"FirstCopyOfTheApplicationsFolderWins", {"Aaa.app", "Bbb.app"}, "Aaa.app"},
    {"ElsewhereInTheApplicationsFolderIgnored", {"Outils/Aaa.app"}, nullptr},
    {"UserApplicationsFolderIgnored", {"~/Mes applications/Aaa.app"}, nullptr},
    {"DiskImageIgnored", {"~/Volumes/Installation/Aaa.app"}, nullptr},
};

class PreferredCopy : public IsolatedTest, public ::testing::WithParamInterface<CopiesCase>
{
};

TEST_P(PreferredCopy, PrefersTheMakersFolder)
{
    const QString applications = system->applications.first();
    // A user's own applications folder and a mounted disk image are scanned, never chosen.
    system->applications = {applications, home() + "/Mes applications", home() + "/Volumes"};
    auto place = [&](const QString& copy) {
        return copy.startsWith("~/") ? home() + copy.mid(1) : applications + "/" + copy;
    };
    for (const QString& copy : GetParam().copies) {
        const QString path = place(copy);
        writeBundle(path.section('/', 0, -2), path.section('/', -1).chopped(4),
                    {{"CFBundleIdentifier", "com.brenvik.Test"}});
    }
    const QString expected = GetParam().expected ? place(GetParam().expected) : QString();
    EXPECT_EQ(BVAdditions::bvPathWithBundleIdentifier("com.brenvik.Test"), expected);
    EXPECT_TRUE(BVAdditions::bvPathWithBundleIdentifier("com.brenvik.Autre").isNull());
}

INSTANTIATE_TEST_SUITE_P(ApplicationPaths, PreferredCopy, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

using Lookup = std::function<QString(const QString& bundleIdentifier)>;

struct FolderCase
{
    const char* name;
    const char* key;     // the sibling looked up; installed in the maker's folder unless "Absent"
    QStringList entries; // made below the maker's folder, or below the running bundle for "running:"
    Lookup lookup;
    const char* expected; // below the maker's folder, "running:" below the running bundle; null for none
};

const Lookup guides = BVAdditions::bvPathForGuidesWithBundleIdentifier;
const Lookup whatsNew = BVAdditions::bvPathForQdNWithBundleIdentifier;
const Lookup import = BVAdditions::bvPathForImporWithBundleIdentifier;
const Lookup scripts = BVAdditions::bvPathForScriptsWithBundleIdentifier;
const Lookup guide = [](const QString& identifier) {
    return BVAdditions::bvPathForGuideWithName("Démarrage", identifier);
};

const FolderCase kFolders[] = {
    {"GuidesInTheBundle",
     "Ecritures",
     {"Ecritures.app/Contents/Resources/Guides", "Guides"},
     guides,
     "Ecritures.app/Contents/Resources/Guides"},
    {"GuidesBesideTheApplication", "Ecritures", {"Guides"}, guides, "Guides"},
    {"GuidesMissing", "Ecritures", {}, guides, nullptr},
    {"GuidesAreTheFolderOfTheApplicationForItsRow", "Archives", {"Guides"}, guides, ""},
    {"GuidesOfAnAbsentApplicationFromTheRunningOne",
     "Absent",
     {"running:Contents/Resources/Guides"},
     guides,
     "running:Contents/Resources/Guides"},
    {"GuideNamedEvenWhenMissing", "Ecritures", {"Guides"}, guide, "Guides/Démarrage.pdf"},
    {"GuideWithoutGuidesFolder", "Ecritures", {}, guide, nullptr},
    {"WhatsNewInTheBundle",
     "Paie",
     {"Paie.app/Contents/Resources/Quoi de neuf ?.html", "Quoi de neuf ?.html"},
     whatsNew,
     "Paie.app/Contents/Resources/Quoi de neuf ?.html"},
    {"WhatsNewBesideTheApplication", "Paie", {"Quoi de neuf ?.html"}, whatsNew, "Quoi de neuf ?.html"},
    {"WhatsNewNeverFromTheRunningOne", "Absent", {"running:Contents/Resources/Quoi de neuf ?.html"}, whatsNew, nullptr},
    {"ImportInTheBundle", "Paie", {"Paie.app/Contents/Resources/Import"}, import, "Paie.app/Contents/Resources/Import"},
    {"ImportBesideTheApplication", "Paie", {"Import"}, import, "Import"},
    {"ImportMissing", "Paie", {}, import, nullptr},
    {"ScriptsInTheBundle",
     "Ecritures",
     {"Ecritures.app/Contents/Resources/Ecritures Scripts"},
     scripts,
     "Ecritures.app/Contents/Resources/Ecritures Scripts"},
    {"ScriptsBesideTheApplication", "Ecritures", {"Ecritures Scripts"}, scripts, "Ecritures Scripts"},
    {"NoScriptsForARowWithoutThem",
     "Conges",
     {"Conges Scripts", "Conges.app/Contents/Resources/Conges Scripts"},
     scripts,
     nullptr},
};

class DocumentationFolder : public IsolatedTest, public ::testing::WithParamInterface<FolderCase>
{
};

TEST_P(DocumentationFolder, IsFoundInTheBundleOrBesideIt)
{
    const FolderCase& folderCase = GetParam();
    const QString makerFolder = system->applications.first() + "/BRENVIK";
    const QString running = writeBundle(home() + "/Ailleurs", "Odovia", {{"CFBundleIdentifier", "com.brenvik.Odovia"}});
    platform::Bundle::setMainBundlePath(running);
    if (QString(folderCase.key) != "Absent")
        writeBundle(makerFolder, folderCase.key, {{"CFBundleIdentifier", QString("com.brenvik.") + folderCase.key}});
    auto place = [&](const QString& entry) {
        return entry.startsWith("running:") ? running + "/" + entry.mid(8)
                                            : (entry.isEmpty() ? makerFolder : makerFolder + "/" + entry);
    };
    for (const QString& entry : folderCase.entries)
        QDir().mkpath(place(entry));

    const QString expected = folderCase.expected ? place(folderCase.expected) : QString();
    EXPECT_EQ(folderCase.lookup(QString("com.brenvik.") + folderCase.key), expected);
}

INSTANTIATE_TEST_SUITE_P(ApplicationPaths, DocumentationFolder, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IsolatedTest, TheRunningApplicationsOwnFolders)
{
    const QString makerFolder = system->applications.first() + "/BRENVIK";
    const QString running = writeBundle(makerFolder, "Paie", {{"CFBundleIdentifier", "com.brenvik.Paie"}});
    platform::Bundle::setMainBundlePath(running);
    for (const char* entry : {"Guides", "Import", "Paie Scripts", "Quoi de neuf ?.html"})
        QDir().mkpath(makerFolder + "/" + entry);
    EXPECT_EQ(BVAdditions::bvCurrentApplicationPath(), running);
    EXPECT_EQ(BVAdditions::bvPathForGuides(), makerFolder + "/Guides");
    EXPECT_EQ(BVAdditions::bvPathForGuideWithName("Paie"), makerFolder + "/Guides/Paie.pdf");
    EXPECT_EQ(BVAdditions::bvPathForImport(), makerFolder + "/Import");
    EXPECT_EQ(BVAdditions::bvPathForScripts(), makerFolder + "/Paie Scripts");
    EXPECT_EQ(BVAdditions::bvPathForQdN(), makerFolder + "/Quoi de neuf ?.html");
}

} // namespace
