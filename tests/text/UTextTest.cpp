#include "support/Isolation.h"
#include "text/UText.h"

#include <QLocale>

namespace {

TEST(UText, KeysAreLookedUpInTheFrenchTable)
{
    EXPECT_EQ(UText::localizedString("kTitreErreur"), "Erreur");
    EXPECT_EQ(UText::localizedString("kBoutonOK"), "OK");
    EXPECT_EQ(UText::localizedString("kBoutonAnnuler"), "Annuler");
}

TEST(UText, MissingKeyYieldsTheKeyItself)
{
    EXPECT_EQ(UText::localizedString("kCleAbsente"), "kCleAbsente");
    EXPECT_EQ(UText::locString("kCleAbsente", QString("ignored")), "kCleAbsente");
}

TEST(UText, ErrorMessageCarriesTheNumber)
{
    const QString message = UText::locString("kMsgErreur", qint64(16436));
    EXPECT_TRUE(message.contains("n° 16436")) << message.toStdString();
    EXPECT_FALSE(message.contains('%'));
}

TEST(UText, SeparatorsComeFromTheCurrentLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UText::decimalSeparator(), ".");
    EXPECT_EQ(UText::thousandSeparator(), ",");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(UText::decimalSeparator(), ",");
    EXPECT_TRUE(UText::thousandSeparator().at(0).isSpace()) << UText::thousandSeparator().toStdString();
}

} // namespace
