#pragma once
// The Document Info dialog's controls, checks and settings, without the toolkit.

#include "wizards/FormModel.h"

namespace caprello {

class DocumentInfoForm : public FormModel {
public:
    // Rows added by the load handler, in the order of the record's flags; none checked.
    Control& InfoList = addCheckList("InfoList", {"Last Modified", "Document URL", "Referrer", "Document Title"});
    // The list type, in the frame Frame1.
    Control& optOrderedList = addOptionButton("optOrderedList", "Frame1", true);
    Control& optUnorderedList = addOptionButton("optUnorderedList", "Frame1", false);
    Control& optBRSep = addOptionButton("optBRSep", "Frame1", false);
    Control& optPSep = addOptionButton("optPSep", "Frame1", false);

    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "DocumentInfo"; }
};

} // namespace caprello
