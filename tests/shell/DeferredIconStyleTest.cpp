#include "platform/DeferredIconStyle.h"
#include "support/Isolation.h"

#include <QApplication>
#include <QImage>
#include <QStyleOption>

namespace {

struct ExtensionArrow
{
    const char* name;
    QStyle::StandardPixmap standardIcon;
    Qt::LayoutDirection direction;
};

class DeferredIconStyleTest : public IsolatedTest, public testing::WithParamInterface<ExtensionArrow>
{
};

// The deferred arrow, once drawn, is the very image the wrapped style draws, in either direction.
TEST_P(DeferredIconStyleTest, DrawsTheWrappedStylesArrow)
{
    const ExtensionArrow& arrow = GetParam();
    platform::DeferredIconStyle style(QApplication::style()->name());
    QStyleOption option;
    option.direction = arrow.direction;

    const QIcon deferred = style.standardIcon(arrow.standardIcon, &option, nullptr);
    const QIcon wrapped = style.baseStyle()->standardIcon(arrow.standardIcon, &option, nullptr);

    ASSERT_FALSE(wrapped.isNull());
    EXPECT_FALSE(deferred.isNull());
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(32, 32)}) {
        EXPECT_EQ(deferred.actualSize(size), wrapped.actualSize(size));
        EXPECT_EQ(deferred.pixmap(size).toImage(), wrapped.pixmap(size).toImage()) << size.width();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, DeferredIconStyleTest,
    testing::Values(
        ExtensionArrow{"HorizontalLeftToRight", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
        ExtensionArrow{"HorizontalRightToLeft", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
        ExtensionArrow{"VerticalLeftToRight", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}),
    [](const testing::TestParamInfo<ExtensionArrow>& info) { return std::string(info.param.name); });

} // namespace
