#pragma once

#include <QString>

// A field of a form as the text services see it: something that gives its text and takes a new one.
// The text services stay free of widgets; a widget takes part through TextFieldOf.
class TextField
{
public:
    virtual ~TextField() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// Any object with text() and setText(QString), such as a QLineEdit, seen as a TextField for the time of
// a call: UText::trimField(TextFieldOf(*lineEdit)).
template <typename Widget> class TextFieldOf final : public TextField
{
public:
    explicit TextFieldOf(Widget& widget) : _widget(widget) {}
    QString text() const override { return _widget.text(); }
    void setText(const QString& text) override { _widget.setText(text); }

private:
    Widget& _widget;
};
