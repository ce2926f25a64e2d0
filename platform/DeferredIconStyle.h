#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style, with the arrows of the tool-bar and menu-bar extension buttons decoded only
// when one is painted. Every menu bar makes its extension button when it is made, and decoding that
// arrow's image makes Qt load every image-format plugin it has, before the first frame, for a button
// that a window whose menus fit never shows.
class DeferredIconStyle final : public QProxyStyle
{
public:
    // Wraps a new instance of the style named key (the one the application would use).
    explicit DeferredIconStyle(const QString& key);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace platform
