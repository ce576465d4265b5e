#include "documents/frmDocument.h"

#include "platform/Failure.h"
#include "platform/Picture.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace {

constexpr double kInitialWidth = 4680;
constexpr double kInitialHeight = 3195;
constexpr double kBorder = 100;
constexpr double kWrapInset = 400;

// Where the title shows the mark of unsaved changes; a "[*]" of the caption
// itself is doubled so that it shows as written.
const QString kModifiedMark = QStringLiteral("[*]");

// The word the caption of every untitled window begins with, in the user's
// language.
QString untitledName() {
    return frmDocument::tr("Document", "the caption of an untitled window, followed by its number");
}

// The inner area of the window, which asks for its initial size.
class ClientArea : public QWidget {
public:
    QSize sizeHint() const override {
        return {Twips::ToPixels(kInitialWidth), Twips::ToPixels(kInitialHeight)};
    }
};

}  // namespace

frmDocument::frmDocument(QWidget* parent)
    : QMdiSubWindow(parent), clientArea_(new ClientArea), rtfText_(new RichTextBox(clientArea_)) {
    setAttribute(Qt::WA_DeleteOnClose);
    rtfText_->setObjectName(QStringLiteral("rtfText"));
    setWindowIcon(Picture::Icon(QStringLiteral(":/documents/Document16.xpm")));
    setWidget(clientArea_);
    setFocusProxy(rtfText_);
    clientArea_->setFocusProxy(rtfText_);
    clientArea_->installEventFilter(this);
    connect(rtfText_, &RichTextBox::ModifiedChanged, this, &QWidget::setWindowModified);
    Form_Load();
}

QString frmDocument::Caption() const { return caption_; }

void frmDocument::SetCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(QString(caption).replace(kModifiedMark, kModifiedMark + kModifiedMark) + kModifiedMark);
}

QString frmDocument::NumberedCaption(qint32 number) {
    return untitledName() + u' ' + QString::number(number);
}

bool frmDocument::IsUntitled() const { return caption_.startsWith(untitledName(), Qt::CaseSensitive); }

RichTextBox* frmDocument::rtfText() const { return rtfText_; }

RichTextBox* frmDocument::ActiveControl() const { return rtfText_; }

double frmDocument::ScaleWidth() const { return Twips::FromPixels(clientArea_->width()); }

double frmDocument::ScaleHeight() const { return Twips::FromPixels(clientArea_->height()); }

void frmDocument::Form_Load() { Form_Resize(); }

void frmDocument::Form_Resize() {
    // A step that cannot be done (a negative size while the window is tiny or
    // minimized) is left out; the control keeps its bounds.
    Failure::Ignore([this] {
        rtfText_->Move(kBorder, kBorder, ScaleWidth() - 2 * kBorder, ScaleHeight() - 2 * kBorder);
    });
    Failure::Ignore([this] { rtfText_->SetRightMargin(rtfText_->Width() - kWrapInset); });
}

void frmDocument::SetCloseQuestion(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

void frmDocument::CloseWithoutQuestion() {
    answered_ = true;
    if (!close()) answered_ = false;
}

void frmDocument::Activate() {
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea_ && event->type() == QEvent::Resize) Form_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmDocument::closeEvent(QCloseEvent* event) {
    if (!answered_ && mayClose_ && !mayClose_()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) emit Closed();
}
