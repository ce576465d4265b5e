/*
 * Tells whether an object type lies in the contiguous Note to PicturePlaceholder range.
 */
#include "platform/rtf/InlineObjects.h"

bool InlineObject::IsInlineObject(int objectType) {
    return objectType >= Note && objectType <= PicturePlaceholder;
}
