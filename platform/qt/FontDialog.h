#pragma once

#include "platform/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The font dialog of the common dialog: face, style and size, and, with the
// effects flag, strike-out, underline and a colour, which Qt's own font
// dialog does not offer. It opens on the values it is given; a face that is
// not installed still shows in the face box and is given back as it is.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    // Flag bit that shows the effects: strike-out, underline and colour.
    static constexpr int ShowEffects = 0x100;

    FontDialog(const FontChoice &initial, const QString &title, int flags, QWidget *parent = nullptr);

    // What the dialog shows now. Without the effects, underline, strike-out
    // and colour are given back as they came in. An empty size box gives
    // size 0: no size was chosen.
    FontChoice choice() const;

private:
    void faceTyped(const QString &text);
    void addCustomColour(OleColor colour);
    void selectColour(OleColor colour);
    void colourPicked(int index);
    void updateSample();

    FontChoice m_initial;
    bool m_effects;
    QLineEdit *m_faceEdit;
    QListWidget *m_faceList;
    QLineEdit *m_styleEdit;
    QListWidget *m_styleList;
    QLineEdit *m_sizeEdit;
    QListWidget *m_sizeList;
    QGroupBox *m_effectsBox;
    QCheckBox *m_strikeout;
    QCheckBox *m_underline;
    QComboBox *m_colour;
    QLabel *m_sample;
    int m_lastColourIndex = 0;
};
