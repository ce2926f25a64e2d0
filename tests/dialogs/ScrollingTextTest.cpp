/*
 * Checks the scrolling-text request built by UDialog::displayOKWithTextViewScrollable: the frame
 * size, which passage is coloured and in what colour, and the paragraph styles for report
 * sections. shown() expects exactly one request and returns its scrolling text, so tests that call
 * it several times clear the requests first.
 */
#include "dialogs/UDialog.h"
#include "platform/SystemColors.h"
#include "support/Isolation.h"

namespace {

class ScrollingTextTest : public IsolatedTest
{
protected:
    const platform::ScrollingText& shown()
    {
        EXPECT_EQ(dialogs->requests.size(), 1);
        EXPECT_TRUE(dialogs->requests.last().scrollingText.has_value());
        return *dialogs->requests.last().scrollingText;
    }
};

TEST_F(ScrollingTextTest, BoxIsFourHundredPointsWideOrAsLongAsTheMessage)
{
    // Lengths 300 and 400 both give a width of 400, while 401 and 1000 give their own length.
    // Origin (20, 61) and height 210 are fixed.
    for (const qsizetype length : {qsizetype(300), qsizetype(400), qsizetype(401), qsizetype(1000)}) {
        dialogs->requests.clear();
        UDialog::displayOKWithTextViewScrollable("kTitreErreur", QString(length, 'x'), QString(), QString());
        EXPECT_EQ(shown().frame, QRectF(20, 61, qMax<qsizetype>(400, length), 210)) << length;
    }
    EXPECT_EQ(dialogs->requests.last().messageText, "Erreur");
    ASSERT_EQ(dialogs->requests.last().buttons.size(), 1);
    EXPECT_EQ(dialogs->requests.last().buttons.first().title, "OK");
}

TEST_F(ScrollingTextTest, GreenPassageWinsOverRed)
{
    // "Bilan : " is eight characters, so the first "OK" starts at 8 with length 2. It is coloured
    // with the system green even though "erreur" is also present.
    UDialog::displayOKWithTextViewScrollable("t", "Bilan : OK ; erreur ; OK", "OK", "erreur");
    ASSERT_TRUE(shown().colouredPassage.has_value());
    EXPECT_EQ(shown().colouredPassage->start, 8);
    EXPECT_EQ(shown().colouredPassage->length, 2);
    EXPECT_EQ(shown().colouredPassage->color, platform::systemGreenColor());
}

TEST_F(ScrollingTextTest, RedPassageWhenTheGreenOneIsAbsent)
{
    // With no "OK" in the text, the first "erreur", at 8, is coloured red.
    UDialog::displayOKWithTextViewScrollable("t", "Bilan : erreur, erreur", "OK", "erreur");
    ASSERT_TRUE(shown().colouredPassage.has_value());
    EXPECT_EQ(shown().colouredPassage->start, 8);
    EXPECT_EQ(shown().colouredPassage->color, QColor(Qt::red));
}

TEST_F(ScrollingTextTest, NothingColouredUnlessBothPassagesAreGiven)
{
    // An empty red passage means no colouring and no paragraph styles.
    UDialog::displayOKWithTextViewScrollable("t", "Bilan : OK", "OK", QString());
    EXPECT_FALSE(shown().colouredPassage.has_value());
    EXPECT_TRUE(shown().paragraphStyles.isEmpty());
}

TEST_F(ScrollingTextTest, ReportColumnsAndHangingAnomalies)
{
    // The first style runs from 0 up to "Comptes", with tab stops at 140 and 150. The "Comptes
    // Rendus" line gets no style. The second style runs from "Anomalie(s)" to the end, with tab
    // stops at 60 and 70 and a head indent of 70, so "\tligne 2" lines up under "ligne 1".
    const QString report = "Dossier\tA\tB\nComptes Rendus Métiers (CRM)\nAnomalie(s)\tligne 1\n\tligne 2";
    UDialog::displayOKWithTextViewScrollable("t", report, "vert", "rouge");
    const auto& styles = shown().paragraphStyles;
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(styles[0].start, 0);
    EXPECT_EQ(styles[0].length, report.indexOf("Comptes"));
    EXPECT_EQ(styles[0].tabStops, (QList<qreal>{140, 150}));
    EXPECT_EQ(styles[0].headIndent, 0);
    EXPECT_EQ(styles[1].start, report.indexOf("Anomalie(s)"));
    EXPECT_EQ(styles[1].start + styles[1].length, report.size());
    EXPECT_EQ(styles[1].tabStops, (QList<qreal>{60, 70}));
    EXPECT_EQ(styles[1].headIndent, 70);
}

TEST_F(ScrollingTextTest, MessageStartingWithAnomaliesIndentsItWhole)
{
    // With "Anomalie(s)" at the start there is no first section, and a single style covers the
    // whole text.
    const QString report = "Anomalie(s)\tune\n\tdeux";
    UDialog::displayOKWithTextViewScrollable("t", report, "vert", "rouge");
    ASSERT_EQ(shown().paragraphStyles.size(), 1);
    EXPECT_EQ(shown().paragraphStyles[0].start, 0);
    EXPECT_EQ(shown().paragraphStyles[0].length, report.size());
}

} // namespace
