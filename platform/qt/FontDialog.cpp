/*
 * Builds a classic font dialog from a FontChoice. Face, style and size each get an edit line over
 * a list, and signals keep the two in step. With the effects flag, a box adds strike-out,
 * underline and a colour combo. Every change goes through choice(), which reads the widgets back
 * into a copy of the initial FontChoice, and updateSample() redraws the preview from that. The
 * colour combo holds the sixteen named colours, any custom colours added later, and a final
 * "Custom..." entry that opens QColorDialog; m_lastColourIndex remembers the last real colour so
 * that entry never counts as the choice.
 */
#include "platform/qt/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The classic sixteen colours of the font dialog, as 0x00BBGGRR numbers.
struct NamedColour
{
    const char *name;
    OleColor colour;
};
// selectColour looks these numbers up with findData, so an initial colour of 0x0000FF selects
// "Red" rather than adding a custom entry.
constexpr NamedColour kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};
constexpr int kColourRole = Qt::UserRole;
constexpr int kPickColour = -1; // the "Custom..." entry's data: ask the colour dialog

// Styles in list order; index = bold * 2 + italic.
const char *const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// A 14 by 14 fill with a grey outline. A one-pixel pen's rectangle covers width plus one pixels,
// so drawing 13 by 13 keeps the outline inside the pixmap.
QIcon swatch(OleColor colour)
{
    QPixmap p(14, 14);
    p.fill(toQColor(colour));
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

QString sizeText(double size)
{
    // A size of 0 or less shows an empty box, which choice() turns back into 0.
    return size > 0 ? QString::number(size) : QString();
}

// A box with a caption, an edit line and a list under it, as the classic
// dialog lays out face, style and size.
QVBoxLayout *column(const QString &caption, QLineEdit *edit, QListWidget *list)
{
    auto *box = new QVBoxLayout;
    auto *label = new QLabel(caption);
    label->setBuddy(edit);
    box->addWidget(label);
    box->addWidget(edit);
    box->addWidget(list);
    return box;
}

void selectMatching(QListWidget *list, const QString &text, Qt::MatchFlags how)
{
    const QList<QListWidgetItem *> found = list->findItems(text, how);
    // Signals are blocked so that selecting an item does not fire currentTextChanged and overwrite
    // the edit line the user is typing in. With no match, both selection and current item are
    // cleared.
    const QSignalBlocker quiet(list);
    if (found.isEmpty()) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
        return;
    }
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first());
}
} // namespace

FontDialog::FontDialog(const FontChoice &initial, const QString &title, int flags, QWidget *parent)
    : QDialog(parent), m_initial(initial), m_effects(flags & ShowEffects)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Font") : title);

    // The face box starts with the given name even when no installed family matches it.
    m_faceEdit = new QLineEdit(initial.name);
    m_faceEdit->setObjectName(QStringLiteral("face"));
    m_faceList = new QListWidget;
    m_faceList->setObjectName(QStringLiteral("faceList"));
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            m_faceList->addItem(family);

    m_styleEdit = new QLineEdit;
    m_styleEdit->setObjectName(QStringLiteral("style"));
    // Read-only: the style is chosen only from the list, whose row choice() decodes.
    m_styleEdit->setReadOnly(true);
    m_styleList = new QListWidget;
    m_styleList->setObjectName(QStringLiteral("styleList"));
    for (const char *style : kStyles)
        m_styleList->addItem(QString::fromLatin1(style));

    m_sizeEdit = new QLineEdit(sizeText(initial.size));
    m_sizeEdit->setObjectName(QStringLiteral("size"));
    // Accepts 1 to 1638 with at most two decimals. choice() yields 0 for anything not acceptable.
    auto *sizeRange = new QDoubleValidator(1, 1638, 2, m_sizeEdit);
    sizeRange->setNotation(QDoubleValidator::StandardNotation);
    // Sizes read and write with a full stop whatever the locale, as they are
    // shown.
    sizeRange->setLocale(QLocale::c());
    m_sizeEdit->setValidator(sizeRange);
    m_sizeList = new QListWidget;
    m_sizeList->setObjectName(QStringLiteral("sizeList"));
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_sizeList->addItem(QString::number(size));

    for (QListWidget *list : {m_faceList, m_styleList, m_sizeList})
        list->setMinimumHeight(110);
    m_faceList->setMinimumWidth(170);

    m_effectsBox = new QGroupBox(QStringLiteral("Effects"));
    m_effectsBox->setObjectName(QStringLiteral("effects"));
    m_strikeout = new QCheckBox(QStringLiteral("Stri&keout"));
    m_strikeout->setObjectName(QStringLiteral("strikeout"));
    m_strikeout->setChecked(initial.strikethru);
    m_underline = new QCheckBox(QStringLiteral("&Underline"));
    m_underline->setObjectName(QStringLiteral("underline"));
    m_underline->setChecked(initial.underline);
    m_colour = new QComboBox;
    m_colour->setObjectName(QStringLiteral("colour"));
    for (const NamedColour &c : kColours)
        m_colour->addItem(swatch(c.colour), QString::fromLatin1(c.name), qlonglong(c.colour));
    m_colour->addItem(QStringLiteral("Custom..."), qlonglong(kPickColour));
    // An initial colour outside the sixteen is added as a "Custom" entry and selected.
    selectColour(initial.color);
    auto *colourLabel = new QLabel(QStringLiteral("&Color:"));
    colourLabel->setBuddy(m_colour);
    auto *effects = new QVBoxLayout(m_effectsBox);
    effects->addWidget(m_strikeout);
    effects->addWidget(m_underline);
    effects->addWidget(colourLabel);
    effects->addWidget(m_colour);
    effects->addStretch();
    // When hidden, these widgets still exist, but choice() ignores them.
    m_effectsBox->setVisible(m_effects);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"));
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(170, 60);
    m_sample->setAutoFillBackground(true);
    auto *sample = new QVBoxLayout(sampleBox);
    sample->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);

    auto *grid = new QGridLayout(this);
    auto *lists = new QHBoxLayout;
    lists->addLayout(column(QStringLiteral("&Font:"), m_faceEdit, m_faceList), 3);
    lists->addLayout(column(QStringLiteral("Font st&yle:"), m_styleEdit, m_styleList), 2);
    lists->addLayout(column(QStringLiteral("&Size:"), m_sizeEdit, m_sizeList), 1);
    grid->addLayout(lists, 0, 0, 1, 2);
    grid->addWidget(buttons, 0, 2, Qt::AlignTop);
    grid->addWidget(m_effectsBox, 1, 0);
    grid->addWidget(sampleBox, 1, 1);

    // Lists and edit lines follow each other; typing a face picks the first
    // one that starts with what was typed, as the classic dialog does.
    connect(m_faceEdit, &QLineEdit::textEdited, this, &FontDialog::faceTyped);
    // The text is empty only when the list has no current item; the guard keeps whatever face is
    // typed.
    connect(m_faceList, &QListWidget::currentTextChanged, this, [this](const QString &face) {
        if (!face.isEmpty())
            m_faceEdit->setText(face);
        updateSample();
    });
    connect(m_styleList, &QListWidget::currentTextChanged, this, [this](const QString &style) {
        m_styleEdit->setText(style);
        updateSample();
    });
    connect(m_sizeList, &QListWidget::currentTextChanged, this, [this](const QString &size) {
        if (!size.isEmpty())
            m_sizeEdit->setText(size);
        updateSample();
    });
    // A typed size selects its exact list entry, or clears the selection when none matches.
    connect(m_sizeEdit, &QLineEdit::textEdited, this, [this](const QString &size) {
        selectMatching(m_sizeList, size, Qt::MatchExactly);
        updateSample();
    });
    connect(m_strikeout, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_colour, &QComboBox::activated, this, &FontDialog::colourPicked);
    // A face is needed, and a size box holds a number or nothing.
    auto checkOk = [this, ok] {
        ok->setEnabled(!m_faceEdit->text().trimmed().isEmpty()
                       && (m_sizeEdit->text().isEmpty() || m_sizeEdit->hasAcceptableInput()));
    };
    connect(m_faceEdit, &QLineEdit::textChanged, this, checkOk);
    connect(m_sizeEdit, &QLineEdit::textChanged, this, checkOk);

    // MatchFixedString is case-insensitive, so "arial" selects "Arial". The blocked signals leave
    // the face box with the initial text.
    selectMatching(m_faceList, initial.name, Qt::MatchFixedString);
    // Unlike the lines around it, this is not blocked. Its currentTextChanged fills the style box,
    // for example row 3, "Bold Italic", for bold italic.
    m_styleList->setCurrentRow((initial.bold ? 2 : 0) + (initial.italic ? 1 : 0));
    selectMatching(m_sizeList, sizeText(initial.size), Qt::MatchExactly);
    // Called once by hand because the edit texts were set before checkOk was connected.
    checkOk();
    updateSample();
    m_faceEdit->setFocus();
    m_faceEdit->selectAll();
}

void FontDialog::faceTyped(const QString &text)
{
    if (!text.isEmpty())
        selectMatching(m_faceList, text, Qt::MatchStartsWith);
    updateSample();
}

void FontDialog::addCustomColour(OleColor colour)
{
    // "Custom..." is always last, so the new colour goes right in front of it.
    const int at = m_colour->count() - 1; // before "Custom..."
    m_colour->insertItem(at, swatch(colour), QStringLiteral("Custom"), qlonglong(colour));
}

void FontDialog::selectColour(OleColor colour)
{
    int index = m_colour->findData(qlonglong(colour));
    if (index < 0) {
        addCustomColour(colour);
        // After the insert, "Custom..." is last and the new entry sits just before it. With 17
        // entries, it is inserted at 16, the count becomes 18, and 18 - 2 = 16.
        index = m_colour->count() - 2;
    }
    m_colour->setCurrentIndex(index);
    m_lastColourIndex = index;
}

void FontDialog::colourPicked(int index)
{
    // An ordinary colour becomes the remembered choice at once.
    if (m_colour->itemData(index).toLongLong() != kPickColour) {
        m_lastColourIndex = index;
        updateSample();
        return;
    }
    // The combo already shows "Custom...", so the colour dialog opens on the last real colour
    // instead.
    const OleColor current = OleColor(m_colour->itemData(m_lastColourIndex).toLongLong());
    const QColor picked = QColorDialog::getColor(toQColor(current), this);
    if (picked.isValid())
        selectColour(fromQColor(picked));
    else
        m_colour->setCurrentIndex(m_lastColourIndex);
    updateSample();
}

FontChoice FontDialog::choice() const
{
    FontChoice c = m_initial;
    c.name = m_faceEdit->text().trimmed();
    // QLocale::c() matches the validator's locale, so "10.5" reads as 10.5 in any locale.
    c.size = m_sizeEdit->hasAcceptableInput() ? QLocale::c().toDouble(m_sizeEdit->text()) : 0;
    // No current row reads as row 0, Regular.
    const int style = std::max(0, m_styleList->currentRow());
    c.bold = style >= 2;
    c.italic = style % 2 == 1;
    // Without effects, these three fields keep the values from m_initial.
    if (m_effects) {
        c.strikethru = m_strikeout->isChecked();
        c.underline = m_underline->isChecked();
        c.color = OleColor(m_colour->itemData(m_lastColourIndex).toLongLong());
    }
    return c;
}

void FontDialog::updateSample()
{
    const FontChoice c = choice();
    QFont f(c.name);
    // With no size chosen, the sample shows at 10 points.
    f.setPointSizeF(c.size > 0 ? c.size : 10);
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setUnderline(c.underline);
    f.setStrikeOut(c.strikethru);
    m_sample->setFont(f);
    QPalette p = m_sample->palette();
    // The chosen colour reaches the sample through its WindowText palette entry.
    p.setColor(QPalette::WindowText, toQColor(c.color));
    m_sample->setPalette(p);
}
