/*
 * Turns the row tables into widgets. build walks the rows in order and finds each parent by object
 * name among the widgets already made in this call, or takes root. make creates the widget for the
 * row's kind. build then sets its name and geometry, applies fonts and colours, and hides it when
 * the row says so. The combo box items are added after all rows. A parent must come before its
 * children, and an UpDown must come after its Edit.
 */
#include "gui/window/layout/Layout.h"

#include "widgets/EnterClicks.h"
#include "widgets/PageControl.h"
#include "widgets/StaticText.h"
#include "widgets/StripChart.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <stdexcept>

namespace vireo::layout
{

namespace
{

QString utf8(const char *s)
{
    return QString::fromUtf8(s);
}

// Centre takes precedence over Right, and with neither the text is left-aligned; the result is
// always vertically centred. For example, Centre|Right gives AlignHCenter|AlignVCenter.
Qt::Alignment alignment(unsigned flags)
{
    Qt::Alignment h = (flags & Centre) ? Qt::AlignHCenter : (flags & Right) ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

QWidget *make(const Control &row, QWidget *parent, const QHash<QString, QWidget *> &made)
{
    const QString caption = utf8(row.caption);
    switch (row.kind) {
    case Kind::PageControl:
        return new PageControl((row.flags & TabWidth150) ? 150 : 0, parent);
    case Kind::Page: {
        // A page is created without a parent. addTab makes it a child of the tab widget, which
        // also places it, so build does not set its geometry.
        auto *pages = qobject_cast<QTabWidget *>(parent);
        if (!pages)
            throw std::logic_error(std::string("page outside a page control: ") + row.name);
        auto *page = new QWidget;
        pages->addTab(page, caption);
        return page;
    }
    case Kind::GroupBox:
        return new QGroupBox(caption, parent);
    case Kind::Label: {
        auto *label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText); // captions come from the language file: never markup
        label->setText(caption);
        label->setWordWrap(row.flags & WordWrap);
        // A word-wrapped label keeps its horizontal alignment but is anchored to the top. For
        // example, Right|WordWrap gives AlignRight|AlignTop.
        label->setAlignment((row.flags & WordWrap) ? (alignment(row.flags) & ~Qt::AlignVCenter) | Qt::AlignTop
                                                   : alignment(row.flags));
        return label;
    }
    case Kind::StaticText: {
        auto *text = new StaticText(parent);
        text->setTextFormat(Qt::PlainText);
        text->setText(caption);
        text->setAlignment(alignment(row.flags));
        // Sunken takes precedence over Boxed.
        text->setBorder((row.flags & Sunken)  ? StaticText::Border::Sunken
                        : (row.flags & Boxed) ? StaticText::Border::Single
                                              : StaticText::Border::None);
        return text;
    }
    case Kind::Image: {
        auto *image = new QLabel(parent);
        image->setScaledContents(true);
        return image;
    }
    case Kind::Edit:
        return new QLineEdit(caption, parent);
    case Kind::UpDown: {
        auto *spin = new UpDown(parent);
        // The caption is the object name of the associated Edit. made holds only widgets from this
        // build call, so the Edit must be an earlier row of the same rows vector.
        auto *field = qobject_cast<QLineEdit *>(made.value(caption));
        if (!field)
            throw std::logic_error(std::string("spin button without its field: ") + row.name);
        spin->setAssociate(field);
        return spin;
    }
    case Kind::Button: {
        auto *button = new QPushButton(caption, parent);
        clickOnEnter(*button);
        return button;
    }
    case Kind::SpeedButton: {
        auto *button = new QToolButton(parent);
        button->setText(caption);
        clickOnEnter(*button);
        return button;
    }
    case Kind::CheckBox: {
        auto *box = new QCheckBox(caption, parent);
        box->setChecked(row.flags & Checked);
        return box;
    }
    case Kind::RadioButton: {
        auto *radio = new QRadioButton(caption, parent);
        radio->setChecked(row.flags & Checked);
        return radio;
    }
    case Kind::ComboBox:
        return new QComboBox(parent); // a drop-down list: not editable
    case Kind::ProgressBar: {
        auto *bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case Kind::Memo: {
        auto *memo = new QPlainTextEdit(caption, parent);
        memo->setReadOnly(true);
        return memo;
    }
    case Kind::Chart:
        return new StripChart(parent);
    }
    throw std::logic_error("unknown control kind");
}

void applyLook(QWidget &w, const Control &row)
{
    // With Arial, the family becomes Arial and the font is bold only if Bold is set. Without
    // Arial, Bold or Title makes the window font bold. Title also sets 14 pixels, so Title alone
    // gives a bold 14-pixel window font.
    if (row.flags & (Bold | Title | Arial)) {
        QFont f = w.font();
        if (row.flags & Title)
            f.setPixelSize(14);
        if (row.flags & Arial) {
            f.setFamily(QStringLiteral("Arial"));
            f.setBold(row.flags & Bold);
        } else {
            f.setBold(true);
        }
        w.setFont(f);
    }
    if (row.flags & (RedText | WhiteText)) {
        QPalette p = w.palette();
        // RedText takes precedence over WhiteText.
        p.setColor(QPalette::WindowText, (row.flags & RedText) ? QColor(Qt::red) : QColor(Qt::white));
        w.setPalette(p);
    }
    if (row.flags & Disabled)
        w.setEnabled(false);
}

} // namespace

void build(QWidget &root, const std::vector<Control> &rows, const std::vector<ComboItems> &items)
{
    QHash<QString, QWidget *> made;
    for (const Control &row : rows) {
        // An empty parent name means root. Any other name is looked up among the rows already
        // made; a name not yet made gives null and the throw below. Rows of different build calls
        // cannot parent one another.
        QWidget *parent = *row.parent ? made.value(utf8(row.parent)) : &root;
        if (!parent)
            throw std::logic_error(std::string("control before its parent: ") + row.name);
        QWidget *w = make(row, parent, made);
        w->setObjectName(utf8(row.name));
        if (row.kind != Kind::Page)
            w->setGeometry(row.geometry);
        applyLook(*w, row);
        // A hidden page hides its tab instead of the widget. The static_cast holds because make
        // has already thrown for a page whose parent is not a QTabWidget.
        if ((row.flags & Hidden) && row.kind == Kind::Page) {
            auto *pages = static_cast<QTabWidget *>(parent);
            pages->setTabVisible(pages->indexOf(w), false);
        } else if (row.flags & Hidden) {
            w->hide();
        }
        // Keyed by object name. A duplicate name replaces the earlier entry, so later rows find
        // the later widget.
        made.insert(w->objectName(), w);
    }
    // Items are added in table order to the combo box with that name. A name that is not a built
    // combo box throws.
    for (const ComboItems &list : items) {
        auto *combo = qobject_cast<QComboBox *>(made.value(utf8(list.combo)));
        if (!combo)
            throw std::logic_error(std::string("items for a missing combo box: ") + list.combo);
        for (const char *item : list.items)
            combo->addItem(utf8(item));
    }
}

} // namespace vireo::layout
