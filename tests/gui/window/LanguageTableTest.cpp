/*
 * Checks how LanguageTable reads language text and applies it to a tree of named widgets. Each
 * test builds a fresh Tree, feeds it text through apply or a file through load, then reads back
 * captions, fonts, combo items or stored message texts. Tree lays its controls out the way the
 * main window does, so findControl, caption and setCaption can be exercised without the real
 * window. Every case gets its own Tree and LanguageTable, so nothing carried from one line to the
 * next can cross between cases. keysGiven reads a shipped file with the same line splitting and
 * record reading as the program, so key coverage can be checked file by file.
 */
#include "gui/window/LanguageTable.h"
#include "app/LanguageFields.h"
#include "app/LanguageKeys.h"
#include "gui/window/Captions.h"
#include "seams/ConversionError.h"
#include "seams/FileOpenError.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace vireo
{
namespace
{

// A few named controls of each kind the language file addresses, laid out as the main window
// does: pages in a tab widget, labels in group boxes, a menu, two windows of their own.
struct Tree {
    // Owns every control of the tree: each one is created as a child of root, directly or through
    // a parent, so destroying this unique_ptr frees them all when the Tree goes out of scope.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();

    template <class T> T *add(const QString &name, QWidget *parent = nullptr)
    {
        // With no parent given, the control hangs directly under root. Qt's parent ownership then
        // deletes it along with root, so the bare new needs no matching delete.
        auto *w = new T(parent ? parent : root.get());
        w->setObjectName(name);
        return w;
    }

    Tree()
    {
        auto *bar = add<QMenuBar>("MainMenu1");
        auto *file = add<QMenu>("MenuFile", bar);
        file->setTitle("File(&F)");
        bar->addMenu(file);
        // The action is parented to the menu, which ties its lifetime to the menu; addAction only
        // shows it and does not take ownership.
        auto *open = new QAction("Open(&O)", file);
        open->setObjectName("MenuFileOpen");
        file->addAction(open);

        add<QPushButton>("ConnectSpeedButton")->setText("CONNECT");
        add<QLabel>("Label83")->setText("built-in kind");
        add<QLabel>("Label34")->setText("Firmware Ver");
        // Label64 starts with no text, so the multi-line case compares against exactly what the
        // file sets.
        add<QLabel>("Label64");
        add<QLabel>("Label53")->setText("status");

        // Pages are created without a parent and handed to addTab, which reparents them into the
        // tab widget. Their tab text starts as the object name, so the tab-page case can see it
        // change to STATUS.
        auto *pages = add<QTabWidget>("PageControl1");
        for (const char *name : {"TabSheet2", "TabSheet3"}) {
            auto *page = new QWidget;
            page->setObjectName(name);
            pages->addTab(page, name);
        }
        // The group box sits on the first page, so Label1 lies several levels below root (tab
        // widget, page, group), as in the main window.
        auto *group = add<QGroupBox>("AilGroupBox", pages->widget(0));
        group->setTitle("Aileron");
        auto *p = add<QLabel>("Label1", group);
        p->setText("P ゲイン");
        // Label1 is made bold here so SetsFontsKeepingTheStyle can check that a new family and
        // size from the file leave the bold weight in place.
        QFont bold = p->font();
        bold.setBold(true);
        p->setFont(bold);

        // Each of the four boxes starts with two items. FillsComboItemsOfEveryListedBox relies on
        // this starting count to see the file grow every box to four items.
        for (const char *name :
             {"AilGainChComboBox", "EleGainChComboBox", "RudGainChComboBox", "CondSelChComboBox"})
            add<QComboBox>(name)->addItems({"INH", "GEAR"});

        // Two dialogs each own a label, and AboutBox reuses the name Label1. The 'another window
        // keeps its own Label1' case shows that the CPSAilronP key reaches the main Label1 and
        // leaves this one alone, while a slash path such as WriteProgressForm/MessageLabel does
        // reach into a dialog.
        auto *progress = add<QDialog>("WriteProgressForm");
        add<QLabel>("MessageLabel", progress)->setText("書き込み中。");
        auto *about = add<QDialog>("AboutBox");
        add<QLabel>("Label1", about)->setText("about label");
    }

    template <class T = QObject> T *get(const QString &path) const
    {
        // qobject_cast yields null both when no control matches the path and when the control has
        // another type. Either failure is recorded here with the path that was asked for, and the
        // null is still returned to the caller.
        auto *object = qobject_cast<T *>(findControl(*root, path));
        EXPECT_NE(object, nullptr) << path.toStdString();
        return object;
    }
    // Uses the default QObject type, so any kind of control, including menus and actions, can be
    // asked for its caption.
    QString captionOf(const QString &path) const { return caption(get(path)); }
};

TEST(LanguageTable, AppliesLinesToControls)
{
    // Each case gives one file text, the control path it should reach and the caption expected
    // afterwards. Several key names differ from their control names (ConnectButton sets
    // ConnectSpeedButton, CPSAilronP sets Label1), so the key table decides which control is
    // touched. Lines end at CR LF, a lone CR or LF, and fields split on commas or tabs, as the
    // cases with \r\n, \r and \t show.
    const struct {
        const char *name;
        QString text;
        QString control;
        QString caption;
    } cases[] = {
        {"caption of a label", "CPSAilronP,P gain,Arial,9,0", "Label1", "P gain"},
        {"key in lower case", "menufile,ファイル(&F)", "MenuFile", "ファイル(&F)"},
        {"menu action", "MenuFileOpen,開く(&O)", "MenuFileOpen", "開く(&O)"},
        {"quoted comma", "ConnectButton,\"A,B\",Arial,9,0", "ConnectSpeedButton", "A,B"},
        {"unquoted comma ends the text", "ConnectButton,A,B,9,0", "ConnectSpeedButton", "A"},
        {"underscore shows a space", "FirmwareVer,Firmware_Version,Arial,9,0", "Label34", "Firmware Version"},
        {"tab separates fields", "FirmwareVer\tFW\tArial\t9\t0", "Label34", "FW"},
        {"SX empties the caption", "KALMKind1,KALM07,Arial,9,0", "Label83", ""},
        {"multi-line caption", "CPSLabel3,one#two,Arial,9,0", "Label64", "one\ntwo\n"},
        {"tab page caption is its tab text", "TabSheet3,STATUS,Arial,9,0", "TabSheet3", "STATUS"},
        {"group box title", "CPSAilronGroup,エルロン,Arial,9,0", "AilGroupBox", "エルロン"},
        {"progress window label", "CPSWritingMessage,Writing,Arial,9,0", "WriteProgressForm/MessageLabel",
         "Writing"},
        {"another window keeps its own Label1", "CPSAilronP,P gain,Arial,9,0", "AboutBox/Label1",
         "about label"},
        {"unknown key changes nothing", "NoSuchKey,X,Arial,9,0", "Label1", "P ゲイン"},
        {"font fields carried from the line before", "FirmwareVer,FW,Arial,9,0\r\nCPSAilronP,P", "Label1",
         "P"},
        {"last line of a key wins", "CPSAilronP,A,Arial,9,0\nCPSAilronP,B", "Label1", "B"},
        {"key alone takes the text of the line before", "FirmwareVer,same,Arial,9,0\rCPSAilronP", "Label1",
         "same"},
        {"SF leaves the caption", "UPDFileLabel2,Updating,Arial,9,0", "Label53", "status"},
    };
    // A fresh Tree and LanguageTable per case, so font fields or text carried from one line to the
    // next cannot leak between cases.
    for (const auto &c : cases) {
        Tree tree;
        LanguageTable table;
        table.apply(c.text, *tree.root);
        EXPECT_EQ(tree.captionOf(c.control), c.caption) << c.name;
    }
}

TEST(LanguageTable, SetsFontsKeepingTheStyle)
{
    Tree tree;
    LanguageTable table;
    // One line per kind of control. Label1 gets family Courier, size 14 and character set 128; the
    // button gets family B; Label53 gets size 7 even though its key leaves the caption alone; and
    // the menu action is given font fields that must not reach it.
    table.apply("CPSAilronP,P,Courier,14,128\n"
                "ConnectButton,A,B,11,0\n"
                "UPDFileLabel2,Updating,Arial,7,0\n"
                "MenuFileOpen,Open,Symbol,30,2\n",
                *tree.root);

    const QFont p = tree.get<QLabel>("Label1")->font();
    EXPECT_EQ(p.family(), "Courier");
    EXPECT_EQ(p.pointSize(), 14);
    EXPECT_TRUE(p.bold());
    // QFont has no field for the character set, so the table keeps it as a dynamic property on the
    // control, read back here as an int.
    EXPECT_EQ(tree.get("Label1")->property("fontCharset").toInt(), 128);

    EXPECT_EQ(tree.get<QPushButton>("ConnectSpeedButton")->font().family(), "B");
    EXPECT_EQ(tree.get<QLabel>("Label53")->font().pointSize(), 7);
    // Menu items take no font from the file.
    EXPECT_NE(tree.get<QAction>("MenuFileOpen")->font().family(), "Symbol");
}

TEST(LanguageTable, FillsComboItemsOfEveryListedBox)
{
    Tree tree;
    LanguageTable table;
    // The first line has no font fields, and the second sets INH's item text with size 11. The
    // expected result puts AUX3 at index 3 and an empty item at index 2, so setting an item past
    // the end pads the box up to that index. The font lands on every listed box.
    table.apply("GASAux3ChComboBox,AUX3\nGASINHChComboBox,なし,Arial,11,0\n", *tree.root);
    for (const char *name :
         {"AilGainChComboBox", "EleGainChComboBox", "RudGainChComboBox", "CondSelChComboBox"}) {
        const auto *box = tree.get<QComboBox>(name);
        ASSERT_EQ(box->count(), 4) << name;
        EXPECT_EQ(box->itemText(0), "なし") << name;
        EXPECT_EQ(box->itemText(1), "GEAR") << name;
        EXPECT_EQ(box->itemText(2), "") << name;
        EXPECT_EQ(box->itemText(3), "AUX3") << name;
        EXPECT_EQ(box->font().pointSize(), 11) << name;
    }
}

TEST(LanguageTable, StoresTextsUnderTheirKey)
{
    Tree tree;
    LanguageTable table;
    // Message keys match whatever their case: the file writes connecterrormessage in lower case,
    // and the lookups use ConnectErrorMessage and KALMKIND1.
    table.apply("connecterrormessage,\"Not found, check the cable\"\n"
                "KALMKind1,KALM07 type 1,Arial,9,0\n"
                "PRSLabel3,Press SET\n"
                "UPDFileLabel2,Updating\n"
                "CPSAilronP,P gain\n",
                *tree.root);
    EXPECT_EQ(table.text("ConnectErrorMessage"), "Not found, check the cable");
    EXPECT_EQ(table.text("KALMKIND1"), "KALM07 type 1");
    EXPECT_EQ(table.text("PRSLabel3"), "Press SET");
    EXPECT_EQ(table.text("UPDFileLabel2"), "Updating");
    // Caption keys and keys the file leaves out store nothing.
    EXPECT_EQ(table.text("CPSAilronP"), "");
    EXPECT_EQ(table.text("DialogMessageOk"), "");
}

TEST(LanguageTable, BadFontNumberStopsLoading)
{
    // Each bad line follows FirmwareVer,FW, a line with no font fields of its own. The cases cover
    // a non-numeric size, a non-numeric character set, a caption line with no earlier font fields
    // to carry over, a fractional size on a combo key, and an empty size under a key that
    // addresses no control.
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"size not a number", "CPSAilronP,P,Arial,big,0"},
        {"character set not a number", "CPSAilronP,P,Arial,9,x"},
        {"no font fields before", "CPSAilronP,P"},
        {"combo font", "GASINHChComboBox,INH,Arial,9.5,0"},
        {"key of no control still converts", "CPSPHelp1,Heading,Arial,,0"},
    };
    for (const auto &c : cases) {
        Tree tree;
        LanguageTable table;
        // The third argument is the file name that the error text reports, as the exact message
        // check below shows.
        EXPECT_THROW(table.apply("FirmwareVer,FW\n" + c.text, *tree.root, "language.dat"), ConversionError)
            << c.name;
        // The bad line changed nothing.
        EXPECT_EQ(tree.captionOf("Label1"), "P ゲイン") << c.name;
    }

    Tree tree;
    LanguageTable table;
    try {
        // The expected message carries the file name, the one-based line number, the text that
        // failed, and which field of which key it was in.
        table.apply("MenuFile,File,Arial,x,y\nCPSAilronP,P,Arial,big,0", *tree.root, "language.dat");
        FAIL() << "no ConversionError";
    } catch (const ConversionError &error) {
        // Menu items set no font, so only the second line fails; the message says where.
        EXPECT_STREQ(error.what(),
                     "language.dat, line 2: 'big' is not a valid integer value (font size of CPSAilronP)");
    }
}

TEST(LanguageTable, MissingFileIsAFileOpenError)
{
    // The directory is empty, so language.dat does not exist inside it. The second load passes the
    // directory itself, which exists but is not a readable file, and must fail with the same error
    // type.
    QTemporaryDir dir;
    const QString path = dir.filePath("language.dat");
    Tree tree;
    LanguageTable table;
    try {
        table.load(path, *tree.root);
        FAIL() << "no FileOpenError";
    } catch (const FileOpenError &error) {
        EXPECT_EQ(error.path(), path.toStdString());
    }
    EXPECT_THROW(table.load(dir.path(), *tree.root), FileOpenError);
}

TEST(LanguageTable, DecodesShiftJisFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("language.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "CPSAilronP,P ゲイン" and "RESCautionMessage,リセット～" in Shift-JIS; the second byte of
    // "ソ" (0x83 0x5C) must not be taken for anything but part of its character.
    file.write("CPSAilronP,P \x83\x51\x83\x43\x83\x93,Arial,9,0\r\n"
               "RESCautionMessage,\x83\x8A\x83\x5A\x83\x62\x83\x67\x81\x60\x83\x5C\r\n");
    file.close();

    Tree tree;
    LanguageTable table;
    // The file has no byte-order mark, so decoding falls back to Shift-JIS. Label1 checks the
    // caption path and RESCautionMessage checks the stored-text path, whose last character is the
    // one the comment above warns about.
    table.load(path, *tree.root);
    EXPECT_EQ(tree.captionOf("Label1"), "P ゲイン");
    EXPECT_EQ(table.text("RESCautionMessage"), "リセット～ソ");
}

TEST(LanguageTable, ReadsUtf8AfterAByteOrderMark)
{
    // A language Shift-JIS cannot hold (Greek, an accent, a Korean word).
    const QString text =
        QStringLiteral("CPSAilronP,Κέρδος P,Arial,9,0\r\nRESCautionMessage,Réinitialiser 초기화\r\n");
    // decode is tested directly on three byte arrays. Only a mark at the very start switches to
    // UTF-8. Without it, the same UTF-8 bytes are read as Shift-JIS and must come out different
    // from the text, and a mark after a leading X counts as ordinary bytes.
    const struct {
        const char *name;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"with BOM", "\xEF\xBB\xBF" + text.toUtf8(), true},
        {"without BOM: Shift-JIS as ever", text.toUtf8(), false},
        {"BOM further on is no mark", "X" + ("\xEF\xBB\xBF" + text.toUtf8()), false},
    };
    for (const auto &c : cases) {
        const QString decoded = LanguageTable::decode(c.bytes);
        EXPECT_EQ(decoded == text, c.utf8) << c.name;
        // In no case may the mark survive as a leading U+FEFF, or the first key of a marked file
        // would not match any known key.
        EXPECT_FALSE(decoded.startsWith(QChar(0xFEFF))) << c.name;
    }

    QTemporaryDir dir;
    QFile file(dir.filePath("language.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cases[0].bytes);
    file.close();
    Tree tree;
    LanguageTable table;
    table.load(file.fileName(), *tree.root);
    EXPECT_EQ(tree.captionOf("Label1"), QStringLiteral("Κέρδος P")); // the first key, right after the mark
    EXPECT_EQ(table.text("RESCautionMessage"), QStringLiteral("Réinitialiser 초기화"));
}

TEST(LanguageTable, CaptionsOfEachControlKind)
{
    Tree tree;
    auto *edit = tree.add<QLineEdit>("Edit1");
    // A line edit takes no caption: setCaption and setComboItem return false, and caption gives an
    // empty string. A negative item index is refused even on a real combo box.
    EXPECT_FALSE(setCaption(edit, "x"));
    EXPECT_EQ(caption(edit), "");
    EXPECT_FALSE(setComboItem(edit, 0, "x"));
    EXPECT_FALSE(setComboItem(tree.get("AilGainChComboBox"), -1, "x"));

    // A label shows its text literally, never as markup.
    auto *label = tree.get<QLabel>("Label34");
    // In its default AutoText format, a QLabel would render this text as bold markup, so the
    // caption must switch it to plain text.
    ASSERT_TRUE(setCaption(label, "<b>bold</b>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);

    EXPECT_TRUE(setCaption(tree.get("MenuFile"), "ファイル"));
    EXPECT_EQ(tree.get<QMenu>("MenuFile")->menuAction()->text(), "ファイル");
    EXPECT_EQ(findControl(*tree.root, u"NoSuchControl"), nullptr);
    EXPECT_EQ(findControl(*tree.root, u"WriteProgressForm/NoSuchControl"), nullptr);
}

TEST(LanguageTable, JapaneseUiFontMapsToIpaGothic)
{
    installFontSubstitutions();
    // QFontInfo reports the family actually resolved, not the one requested, so this checks the
    // substitution and not the QFont's own name.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family(), "IPAPGothic");
}

// The keys that a file gives, by the same reading the program does.
std::set<std::string_view> keysGiven(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Decoding goes through LanguageTable::decode, so the rules for the byte-order mark and the
    // Shift-JIS fallback are the same as in load.
    const std::u16string text = LanguageTable::decode(file.readAll()).toStdU16String();
    std::set<std::string_view> keys;
    LanguageRecord record;
    for (auto line : splitLanguageLines(text)) {
        // One record is fed every line in turn, so a line holding only a key, or lacking its font
        // fields, is read with what the earlier lines left behind, as the table itself reads it.
        record.take(line);
        const LanguageKey *entry = findLanguageKey(record.key());
        // Every key in the file must be known to the key table. An unknown key is reported, but
        // the scan goes on to the rest of the file.
        EXPECT_NE(entry, nullptr) << "unknown key " << toUtf8(record.key());
        if (entry)
            keys.insert(entry->key);
    }
    return keys;
}

TEST(ShippedLanguageFiles, GiveEveryKey)
{
    const QString dir = QCoreApplication::applicationDirPath();
    // The shipped files are read from the directory of the test executable. The default file and
    // the English one are held to the same checks.
    for (const QString &path : {dir + "/language.dat", dir + "/lang/en/language.dat"}) {
        const auto keys = keysGiven(path);
        // Every entry of languageKeys must appear at least once in each file. A key the program
        // addresses but the file leaves out would leave that control or message without the file's
        // text.
        for (const auto &entry : languageKeys())
            EXPECT_TRUE(keys.contains(entry.key)) << entry.key << " missing in " << path.toStdString();

        Tree tree;
        LanguageTable table;
        EXPECT_NO_THROW(table.load(path, *tree.root)) << path.toStdString();
        // These message keys must come out non-empty after a full load, which catches a key that
        // is present in the file with an empty text field.
        for (const char *key : {"ConnectErrorMessage", "CPSInputErrorMessage", "DialogMessageOk",
                                "DialogMessageCancel", "DisconnectButton", "CPSPHelp3", "GCSChanelInfo2"})
            EXPECT_FALSE(table.text(key).isEmpty()) << key << " in " << path.toStdString();
    }
}

TEST(ShippedLanguageFiles, JapaneseTextsDecode)
{
    Tree tree;
    LanguageTable table;
    table.load(QCoreApplication::applicationDirPath() + "/language.dat", *tree.root);
    EXPECT_EQ(tree.captionOf("Label1"), "P ゲイン");
    EXPECT_EQ(tree.captionOf("ConnectSpeedButton"), "CONNECT");
    EXPECT_EQ(tree.captionOf("TabSheet2"), "CONTROL PARAMETER SETTING");
    // The shipped file empties Label83, just as the KALMKind1 line does in AppliesLinesToControls.
    EXPECT_EQ(tree.captionOf("Label83"), "");
    EXPECT_EQ(table.text("DialogMessageYes"), "はい");
    EXPECT_EQ(table.text("DialogMessageCancel"), "キャンセル");
    EXPECT_EQ(table.text("KALMKind2"), "KALM07 タイプ2");
    // The family is compared as the name the file gives, not as the font it resolves to.
    EXPECT_EQ(tree.get<QLabel>("Label1")->font().family(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(tree.get("Label1")->property("fontCharset").toInt(), 128);
    // The help explanation holds several lines.
    EXPECT_GE(multiLineText(table.text("CPSPHelp3")).count('\n'), 2);
}

} // namespace
} // namespace vireo
