/*
 * Finds the active text control through the active form on each call.
 */
#include "documents/Workspace.h"

#include "documents/frmDocument.h"

RichTextBox* Workspace::ActiveText() const {
    const frmDocument* document = ActiveForm();
    return document ? document->rtfText() : nullptr;
}
