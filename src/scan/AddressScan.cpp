/*
 * Runs the extractor's two steps in order, CountAtSigns and then CompileAddressList with that
 * count, telling the optional callback each stage before it starts.
 */
#include "scan/AddressScan.h"

#include "scan/AddressExtractor.h"

#include <string_view>

AddressScan::Result AddressScan::Run(QStringView text, const std::function<void(Stage)>& reached) {
    // Borrows the text's UTF-16 storage without copying; both extractor calls finish before it
    // returns.
    const std::u16string_view characters(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size()));
    const auto report = [&](Stage stage) {
        if (reached) reached(stage);
    };
    Result result;
    report(Stage::Counting);
    result.count = AddressExtractor::CountAtSigns(characters);
    // With no "@" the list stays empty.
    if (result.count == 0) return result;
    report(Stage::Compiling);
    result.addresses =
        QString::fromStdU16String(AddressExtractor::CompileAddressList(characters, result.count));
    return result;
}
