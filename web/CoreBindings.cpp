// The web edition's link to the form models, generators and snippet reader: the module the
// page loads (CaprelloCore) exposes a Wizard per command word and the reader, nothing more.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ClockSnippetIds.h"
#include "readers/ControlSetting.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "wizards/Catalog.h"

using emscripten::val;

namespace caprello {

namespace {

std::string HexColour(const Rgb& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red & 0xFF, colour.green & 0xFF, colour.blue & 0xFF);
    return text;
}

const char* KindName(Control::Kind kind)
{
    switch (kind) {
    case Control::Kind::TextBox: return "text";
    case Control::Kind::EditableCombo: return "combo";
    case Control::Kind::DropDownList: return "list";
    case Control::Kind::CheckBox: return "check";
    case Control::Kind::OptionButton: return "option";
    case Control::Kind::Slider: return "slider";
    case Control::Kind::ColourBox: return "colour";
    case Control::Kind::CheckList: return "checklist";
    }
    return "";
}

val Strings(const std::vector<std::string>& strings)
{
    val array = val::array();
    for (const std::string& s : strings)
        array.call<void>("push", s);
    return array;
}

// The number of UTF-16 code units the first `bytes` bytes of UTF-8 text make.
std::size_t Utf16Length(const std::string& text, std::size_t bytes)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Today's date in the browser's time zone.
CalendarDate Today()
{
    const val now = val::global("Date").new_();
    return {now.call<int>("getFullYear"), now.call<int>("getMonth") + 1, now.call<int>("getDate")};
}

// The form of a snippet as the page names it.
std::string FormName(OutputForm output)
{
    switch (output) {
    case OutputForm::Classic: return "classic";
    case OutputForm::Modern: return "modern";
    case OutputForm::ModernShared: return "shared-script";
    }
    return "classic";
}

} // namespace

// A refusal as the page takes it: {message, title, control}.
val Refused(val& result, const Refusal& refusal)
{
    result.set("message", refusal.message);
    result.set("title", refusal.title);
    result.set("control", refusal.control);
    return result;
}

// One open wizard: the form model of a command word, as the dialog holds it.
class WebWizard {
public:
    explicit WebWizard(const std::string& word) : word_(UpperCase(word))
    {
        constexpr std::string_view addSuffix = "ADD";
        if (const CommandForm* entry = FindCommandForm(word_)) {
            form_ = entry->makeForm(Today());
        } else if (word_.ends_with(addSuffix)) {
            // The add form of a form with a list of rows: the list form's word and "ADD".
            const CommandForm* list = FindCommandForm(word_.substr(0, word_.size() - addSuffix.size()));
            if (std::unique_ptr<FormModel> listForm = list ? list->makeForm(Today()) : nullptr)
                form_ = listForm->makeRowForm();
        }
    }

    bool valid() const { return form_ != nullptr; }
    std::string word() const { return word_; }
    std::string helpTopic() const { return form_->helpTopic(); }
    std::string previewWarning() const { return form_->previewWarning().value_or(""); }

    // Every control as the model holds it.
    val controls() const
    {
        val list = val::array();
        for (const Control& c : form_->controls()) {
            val o = val::object();
            o.set("name", c.name);
            o.set("kind", std::string(KindName(c.kind)));
            o.set("text", c.text);
            o.set("maxLength", c.maxLength);
            o.set("items", Strings(c.items));
            o.set("current", c.current);
            val checkedRows = val::array();
            for (bool checked : c.rowChecked)
                checkedRows.call<void>("push", checked);
            o.set("rowChecked", checkedRows);
            o.set("checked", c.checked);
            o.set("group", c.group);
            o.set("value", c.value);
            o.set("minimum", c.minimum);
            o.set("maximum", c.maximum);
            o.set("colour", HexColour(c.colour));
            o.set("visible", c.visible);
            o.set("enabled", c.enabled);
            o.set("caption", c.caption);
            list.call<void>("push", o);
        }
        return list;
    }

    // Sets one control as caprello-snippet takes it (CONTROL=VALUE) and runs its handlers;
    // the error, or an empty text.
    std::string set(const std::string& name, const std::string& value)
    {
        return SetControlFromText(*form_, name, value).value_or("");
    }

    // Applies caprello-snippet arguments after the word (as the reader gives them), each on
    // its own: the messages of the wrong ones, in order (empty when all apply). A --snippet-id
    // among them is kept for snippetId().
    val apply(val args)
    {
        const std::vector<std::string> list = emscripten::vecFromJSArray<std::string>(args);
        SnippetOptions options;
        options.output = output_;
        const std::vector<std::string> wrong = ApplyEachSnippetArgument(*form_, word_, list, options);
        if (options.snippetId)
            snippetId_ = *options.snippetId;
        output_ = options.output;
        return Strings(wrong);
    }

    std::string snippetId() const { return snippetId_; }

    // The form generate() writes: "classic", "modern" (its script inline) or "shared-script"
    // (the page loads the shared script); --modern or --shared-script among the arguments
    // applied set it too. setOutput is false for any other name, and changes nothing then.
    std::string output() const { return FormName(output_); }
    bool setOutput(const std::string& name)
    {
        for (OutputForm form : {OutputForm::Classic, OutputForm::Modern, OutputForm::ModernShared})
            if (name == FormName(form)) {
                output_ = form;
                return true;
            }
        return false;
    }

    // OK: the checks and the generator, in the form set. {snippet} or {message, title, control}.
    // An empty id draws a fresh one from the clock.
    val generate(const std::string& snippetId, bool oldEditor) { return make(snippetId, oldEditor, std::nullopt); }

    // The live preview's snippet: as generate() for the page, with at most rowLimit rows of a
    // long list, which would take the preview a while to lay out.
    val generatePreview(const std::string& snippetId, int rowLimit)
    {
        return make(snippetId, false, static_cast<std::size_t>(std::max(rowLimit, 0)));
    }

    // The rows of the form's list, if it has one.
    val rows() const
    {
        val list = val::array();
        for (const ListRow& entry : form_->rows()) {
            val row = val::object();
            row.set("name", entry.name);
            row.set("url", entry.url);
            list.call<void>("push", row);
        }
        return list;
    }

    // The add form's OK: its checks, then the row at the end of this form's list and the
    // add form's fields emptied. {message, title, control} when a check refuses (a full list
    // refuses the row as OK would, and the typed fields stay), else {}.
    val addEntry(WebWizard& addForm)
    {
        val result = val::object();
        if (std::optional<Refusal> full = form_->refusesNewRow())
            return Refused(result, *full);
        const RowOutcome outcome = addForm.form_->takeRow();
        if (outcome.refusal)
            return Refused(result, *outcome.refusal);
        if (outcome.row)
            form_->addRow(outcome.row->name, outcome.row->url);
        return result;
    }

    // The add form's OK for the row being edited: its checks, then that row replaced by the
    // add form's and the fields emptied. As addEntry for what it gives.
    val replaceEntry(WebWizard& addForm, int row)
    {
        val result = val::object();
        if (row < 0 || row >= static_cast<int>(form_->rows().size()))
            return result;
        const RowOutcome outcome = addForm.form_->takeRow();
        if (outcome.refusal)
            return Refused(result, *outcome.refusal);
        if (!outcome.row || !form_->addRow(outcome.row->name, outcome.row->url))
            return result;
        // The new row, added at the end, moves up to the edited one's place; that one goes.
        for (int at = static_cast<int>(form_->rows().size()) - 1; at > row;) {
            const int moved = form_->moveUp(at);
            if (moved == at)
                break;
            at = moved;
        }
        form_->deleteRow(row + 1);
        return result;
    }

    void deleteRow(int row) { form_->deleteRow(row); }
    int moveUp(int row) { return form_->moveUp(row); }
    int moveDown(int row) { return form_->moveDown(row); }

private:
    val make(const std::string& snippetId, bool oldEditor, std::optional<std::size_t> rowLimit)
    {
        Outcome outcome;
        if (!snippetId.empty()) {
            FixedSnippetId ids(snippetId);
            outcome = form_->generate({oldEditor, ids, output_, rowLimit});
        } else {
            ClockSnippetIds ids;
            outcome = form_->generate({oldEditor, ids, output_, rowLimit});
        }
        val result = val::object();
        if (outcome.refusal)
            return Refused(result, *outcome.refusal);
        result.set("snippet", outcome.snippet);
        return result;
    }

    std::string word_;
    std::string snippetId_;
    OutputForm output_ = OutputForm::Classic;
    std::unique_ptr<FormModel> form_;
};

// The first snippet of a text: {word, args, output, start, end} (arguments after the word,
// --modern or --shared-script among them for a modern snippet; output "classic", "modern" or
// "shared-script", the form to open it in; offsets in UTF-16 code units), {skipped: reason,
// start, end} for one edited by hand, or null.
val ReadFirstSnippet(const std::string& text)
{
    const ReadResult result = ReadSnippets(text);
    const FoundSnippet* found = result.found.empty() ? nullptr : &result.found.front();
    const SkippedSnippet* skipped = result.skipped.empty() ? nullptr : &result.skipped.front();
    val o = val::object();
    if (found && (!skipped || found->begin < skipped->begin)) {
        o.set("word", found->word);
        o.set("args", Strings(std::vector<std::string>(found->args.begin() + 1, found->args.end())));
        o.set("output", FormName(FormOf(found->args)));
        o.set("start", Utf16Length(text, found->begin));
        o.set("end", Utf16Length(text, found->end));
        return o;
    }
    if (skipped) {
        o.set("skipped", skipped->reason);
        o.set("start", Utf16Length(text, skipped->begin));
        o.set("end", Utf16Length(text, skipped->end));
        return o;
    }
    return val::null();
}

// A fresh snippet id from the clock, as OK draws one.
std::string DrawSnippetId()
{
    return ClockSnippetIds().next();
}

// The command words with a snippet, in the dispatcher's order: {word, hasDialog}.
val CommandWords()
{
    val list = val::array();
    for (const CommandForm& form : CommandForms()) {
        val o = val::object();
        o.set("word", std::string(form.word));
        o.set("hasDialog", form.hasDialog);
        list.call<void>("push", o);
    }
    return list;
}

} // namespace caprello

EMSCRIPTEN_BINDINGS(caprello_core)
{
    using namespace caprello;
    emscripten::class_<WebWizard>("Wizard")
        .constructor<std::string>()
        .function("valid", &WebWizard::valid)
        .function("word", &WebWizard::word)
        .function("helpTopic", &WebWizard::helpTopic)
        .function("previewWarning", &WebWizard::previewWarning)
        .function("controls", &WebWizard::controls)
        .function("set", &WebWizard::set)
        .function("apply", &WebWizard::apply)
        .function("snippetId", &WebWizard::snippetId)
        .function("output", &WebWizard::output)
        .function("setOutput", &WebWizard::setOutput)
        .function("generate", &WebWizard::generate)
        .function("generatePreview", &WebWizard::generatePreview)
        .function("rows", &WebWizard::rows)
        .function("addEntry", &WebWizard::addEntry)
        .function("replaceEntry", &WebWizard::replaceEntry)
        .function("deleteRow", &WebWizard::deleteRow)
        .function("moveUp", &WebWizard::moveUp)
        .function("moveDown", &WebWizard::moveDown);
    emscripten::function("readFirstSnippet", &ReadFirstSnippet);
    emscripten::function("commandWords", &CommandWords);
    emscripten::function("drawSnippetId", &DrawSnippetId);
}
