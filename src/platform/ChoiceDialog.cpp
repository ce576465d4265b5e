/*
 * Sends each choice either to an installed presenter or to a modal list dialog built from the
 * request. Choose and SetPresenter share the presenter through one function-local static.
 */
#include "platform/ChoiceDialog.h"

#include <QApplication>
#include <QInputDialog>

namespace {

ChoiceDialog::Presenter& presenter() {
    static ChoiceDialog::Presenter instance;
    return instance;
}

int showModal(const ChoiceRequest& request) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxItems(request.options);
    dialog.setComboBoxEditable(false);
    // Without a selected option, OK stays disabled and Return does nothing.
    dialog.setTextValue(request.options.value(0));
    if (dialog.exec() != QDialog::Accepted) return -1;
    // The chosen text is looked up again, so when two options are equal the index of the first one
    // is given.
    return static_cast<int>(request.options.indexOf(dialog.textValue()));
}

}  // namespace

int ChoiceDialog::Choose(const ChoiceRequest& request) {
    // An empty std::function tests false, so clearing the presenter falls back to the modal
    // dialog.
    return presenter() ? presenter()(request) : showModal(request);
}

void ChoiceDialog::SetPresenter(Presenter p) { presenter() = std::move(p); }
