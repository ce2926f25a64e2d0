#include "dialogs/UDialog.h"

#include "dialogs/LocalizedButton.h"
#include "platform/DialogPresenter.h"
#include "platform/SystemColors.h"
#include "text/UText.h"

namespace {

constexpr qreal kScrollViewX = 20;
constexpr qreal kScrollViewY = 61;
constexpr qreal kScrollViewWidth = 400;
constexpr qreal kScrollViewHeight = 210;

// Reports drawn up in columns: the part before the trades' reports lines up on two tab stops, and the
// list of anomalies hangs under its heading.
QList<platform::ScrollingText::ParagraphStyle> tabStopsFor(const QString& text)
{
    QList<platform::ScrollingText::ParagraphStyle> styles;
    const qsizetype reports = text.indexOf(QStringLiteral("Comptes Rendus Métiers (CRM)"));
    if (reports >= 0)
        styles.append({0, reports, {140, 150}, 0});
    const qsizetype anomalies = text.indexOf(QStringLiteral("Anomalie(s)"));
    if (anomalies >= 0)
        styles.append({anomalies, text.size() - anomalies, {60, 70}, 70});
    return styles;
}

std::optional<platform::ScrollingText::Passage> colouredPassage(const QString& text, const QString& green,
                                                                const QString& red)
{
    if (const qsizetype start = green.isEmpty() ? -1 : text.indexOf(green); start >= 0)
        return platform::ScrollingText::Passage{start, green.size(), platform::systemGreenColor()};
    if (const qsizetype start = red.isEmpty() ? -1 : text.indexOf(red); start >= 0)
        return platform::ScrollingText::Passage{start, red.size(), QColor(Qt::red)};
    return std::nullopt;
}

} // namespace

void UDialog::displayOKWithTextViewScrollable(const QString& title, const QString& message, const QString& greenTxt,
                                              const QString& redTxt)
{
    platform::ScrollingText scrolling;
    scrolling.text = message;
    const qreal width = message.size() > kScrollViewWidth ? qreal(message.size()) : kScrollViewWidth;
    scrolling.frame = QRectF(kScrollViewX, kScrollViewY, width, kScrollViewHeight);
    if (!greenTxt.isNull() && !redTxt.isNull()) {
        scrolling.paragraphStyles = tabStopsFor(message);
        scrolling.colouredPassage = colouredPassage(message, greenTxt, redTxt);
    }

    platform::DialogRequest request;
    request.kind = platform::DialogKind::Alert;
    if (!title.isNull())
        request.messageText = UText::localizedString(title);
    request.buttons = {dialogs::localizedButton(QStringLiteral("OK"))};
    request.scrollingText = scrolling;
    platform::DialogPresenter::current().runModal(request);
}
