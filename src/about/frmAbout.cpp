#include "about/frmAbout.h"

#include "AppInfo.h"
#include "platform/Failure.h"
#include "platform/FileTest.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/ProcessStarter.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtEndian>
#include <stdexcept>

namespace {

const QString kSysInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kSysInfoValue = QStringLiteral("PATH");
const QString kSysInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kSysInfoLocationValue = QStringLiteral("MSINFO");

// READ_CONTROL with query, set, create-subkey, enumerate, notify and
// create-link rights.
constexpr std::uint32_t kKeyAccess = 0x2003F;
constexpr int kReadBufferSize = 1024;

QRect twipsRect(double left, double top, double width, double height) {
    return QRect(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(width),
                 Twips::ToPixels(height));
}

template <typename Control>
Control* place(QWidget* parent, const char* name, QRect bounds) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(bounds);
    return control;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* control = place<QLabel>(parent, name, bounds);
    control->setText(text);
    control->setWordWrap(true);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

// One element of the etched separator: a horizontal line from left to right
// at height top, thickness pixels thick.
void line(QWidget* parent, const char* name, QColor color, double left, double top, double right,
          int thickness) {
    const int x = Twips::ToPixels(left);
    auto* element = place<QFrame>(parent, name,
                                  QRect(x, Twips::ToPixels(top), Twips::ToPixels(right) - x + 1, thickness));
    element->setAutoFillBackground(true);
    QPalette palette = element->palette();
    palette.setColor(QPalette::Window, color);
    element->setPalette(palette);
}

}  // namespace

frmAbout::frmAbout(Registry& registry, QWidget* parent)
    // Customized hints, so that window managers offer neither minimize nor
    // maximize: a title, the system menu and the close button only.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      registry_(registry) {
    setWindowTitle(tr("About Trawlex"));
    const QIcon icon = Picture::Icon(QPixmap(QStringLiteral(":/about/About32.xpm")));
    setWindowIcon(icon);
    setFixedSize(Twips::ToPixels(5865), Twips::ToPixels(3630));

    auto* picIcon = place<QLabel>(this, "picIcon", twipsRect(240, 360, 540, 540));
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignCenter);
    label(this, "lblCompany", tr("Company Name"), twipsRect(1080, 120, 4455, 375));
    QLabel* lblTitle = label(this, "lblTitle", tr("Application Title"), twipsRect(1080, 720, 4455, 360));
    // The title stands out: bold, and half as large again where its line
    // has room for that.
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    QFont largerTitleFont = titleFont;
    largerTitleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(QFontMetrics(largerTitleFont).height() <= lblTitle->height() ? largerTitleFont
                                                                                   : titleFont);
    label(this, "lblVersion", tr("Version"), twipsRect(1080, 1320, 4455, 225));
    label(this, "lblDescription", tr("App Description"), twipsRect(1080, 1740, 4455, 555));
    line(this, "Line1_1", QColor(0x80, 0x80, 0x80), 225, 2430, 5657, 1);
    line(this, "Line1_0", Qt::white, 240, 2445, 5657, 2);
    label(this, "lblDisclaimer", tr("Warning: ..."), twipsRect(255, 2625, 3870, 825));

    auto* cmdOK = place<QPushButton>(this, "cmdOK", twipsRect(4245, 2625, 1467, 345));
    cmdOK->setText(tr("OK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = place<QPushButton>(this, "cmdSysInfo", twipsRect(4260, 3075, 1452, 345));
    cmdSysInfo->setText(tr("&System Info..."));
    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();
    // Esc closes through reject(), the cancel button's part.
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    Form_Load();
}

void frmAbout::ShowModal() {
    const std::unique_ptr<Registry> registry = Registry::Open();
    frmAbout box(*registry);
    QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry() : box.screen()->availableGeometry();
    box.move(area.center() - box.rect().center());
    if (over) {
        // Kept above the window it was opened from and out of the taskbar,
        // without that window becoming its owner.
        box.winId();
        box.windowHandle()->setTransientParent(over->windowHandle());
    }
    box.exec();
}

void frmAbout::Form_Load() {
    findChild<QLabel*>(QStringLiteral("lblCompany"))->setText(QString::fromUtf8(AppInfo::CompanyName));
    findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->setText(tr("Version %1").arg(QString::fromLatin1(AppInfo::ShownVersion)));
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(QString::fromUtf8(AppInfo::Title));
    findChild<QLabel*>(QStringLiteral("lblDescription"))
        ->setText(QCoreApplication::translate("AppInfo", AppInfo::FileDescription));
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

// An error, like any other failure, ends in the one message.
void frmAbout::StartSysInfo() {
    bool started = false;
    Failure::Ignore([&] { started = startSysInfoProgram(); });
    if (started) return;
    MessageBox::Plain(tr("System Information Is Unavailable At This Time"));
}

// The program "PATH" names is started as it is, without looking for it
// first; only the folder of the second location is checked for the file.
bool frmAbout::startSysInfoProgram() {
    QString SysInfoPath;
    if (!GetKeyValue(Registry::HKEY_LOCAL_MACHINE, kSysInfoKey, kSysInfoValue, SysInfoPath)) {
        if (!GetKeyValue(Registry::HKEY_LOCAL_MACHINE, kSysInfoLocationKey, kSysInfoLocationValue,
                         SysInfoPath))
            return false;
        SysInfoPath += QStringLiteral("\\MSINFO32.EXE");
        if (!IsOrdinaryFile(SysInfoPath)) return false;
    }
    return ProcessStarter::Start(SysInfoPath);
}

bool frmAbout::GetKeyValue(Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) {
    Registry::Key hKey = 0;
    if (registry_.RegOpenKeyExA(KeyRoot, KeyName.toLocal8Bit(), 0, kKeyAccess, hKey) !=
        Registry::ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    QByteArray buffer(kReadBufferSize, '\0');
    std::uint32_t size = kReadBufferSize;
    std::uint32_t type = Registry::REG_NONE;
    const auto status = registry_.RegQueryValueExA(hKey, SubKeyRef.toLocal8Bit(), type, buffer.data(), size);
    registry_.RegCloseKey(hKey);
    if (status != Registry::ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    // The size the query reports is not used: the text ends at the first NUL
    // of the whole buffer, and a buffer without one has no end.
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0)
        throw Failure::Known<std::runtime_error>(tr("The registry value \"%1\" does not end within %2 bytes.")
                                                     .arg(SubKeyRef, QString::number(kReadBufferSize)));
    if (type == Registry::REG_SZ) {
        KeyVal = QString::fromLocal8Bit(buffer.left(end));
    } else if (type == Registry::REG_DWORD) {
        const auto value = qFromLittleEndian<quint32>(buffer.constData());
        KeyVal = QStringLiteral("&h") + QString::number(value, 16).toUpper();
    }
    return true;
}
