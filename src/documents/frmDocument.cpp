#include "documents/frmDocument.h"

#include "documents/IgnoringFailure.h"
#include "platform/Picture.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QEvent>

namespace {

constexpr double kInitialWidth = 4680;
constexpr double kInitialHeight = 3195;
constexpr double kBorder = 100;
constexpr double kWrapInset = 400;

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
    Form_Load();
}

QString frmDocument::Caption() const { return windowTitle(); }

void frmDocument::SetCaption(const QString& caption) { setWindowTitle(caption); }

RichTextBox* frmDocument::rtfText() const { return rtfText_; }

RichTextBox* frmDocument::ActiveControl() const { return rtfText_; }

double frmDocument::ScaleWidth() const { return Twips::FromPixels(clientArea_->width()); }

double frmDocument::ScaleHeight() const { return Twips::FromPixels(clientArea_->height()); }

void frmDocument::Form_Load() { Form_Resize(); }

void frmDocument::Form_Resize() {
    // A step that cannot be done (a negative size while the window is tiny or
    // minimized) is left out; the control keeps its bounds.
    IgnoringFailure([this] {
        rtfText_->Move(kBorder, kBorder, ScaleWidth() - 2 * kBorder, ScaleHeight() - 2 * kBorder);
    });
    IgnoringFailure([this] { rtfText_->SetRightMargin(rtfText_->Width() - kWrapInset); });
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea_ && event->type() == QEvent::Resize) Form_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}
