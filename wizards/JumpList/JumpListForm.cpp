#include "wizards/JumpList/JumpListForm.h"

#include <algorithm>
#include <utility>

#include "generators/JumpList.h"
#include "modern/JumpList.h"
#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

JumpListForm::JumpListForm()
{
    // Brings the fields' visibility in line with the initial choice; the handler acts only if
    // optImage is checked at this point.
    changed(optImage);
}

// Accepts every entry, even an empty or duplicate one; the number of entries is tested later, in
// check().
bool JumpListForm::addRow(const std::string& name, const std::string& url)
{
    entries_.push_back({name, url});
    return true;
}

void JumpListForm::deleteRow(int row)
{
    // A row outside the list, such as -1, is ignored, because erase() needs a valid position.
    if (row >= 0 && row < static_cast<int>(entries_.size()))
        entries_.erase(entries_.begin() + row);
}

// Returns the row where the entry ends up. With three entries, exchange(1, 2) swaps them and
// returns 2, while exchange(0, -1) changes nothing and returns 0.
int JumpListForm::exchange(int row, int other)
{
    const int count = static_cast<int>(entries_.size());
    if (row < 0 || row >= count || other < 0 || other >= count)
        return row;
    std::swap(entries_[row], entries_[other]);
    return other;
}

int JumpListForm::moveUp(int row)
{
    return exchange(row, row - 1);
}

int JumpListForm::moveDown(int row)
{
    return exchange(row, row + 1);
}

void JumpListForm::changed(Control& control)
{
    if (&control != &optImage && &control != &optButton && &control != &optOnClick)
        return;
    if (!control.checked)
        return;
    const bool imageShown = optImage.checked;
    for (Control* imageField : {&image.box, &image.list, &txtAltText})
        imageField->visible = imageShown;
    txtCaption.visible = optButton.checked;
    txtListHeader.visible = optOnClick.checked;
    chkListHeader.checked = optOnClick.checked;
    chkListHeader.visible = false;
}

namespace {

Refusal TooManyEntries()
{
    return Refusal{"The jump list holds too many entries (at most 32767).", "Caprello", kEntryList};
}

} // namespace

std::optional<Refusal> JumpListForm::refusesNewRow() const
{
    if (entries_.size() >= kMaxJumpListEntries)
        return TooManyEntries();
    return std::nullopt;
}

std::optional<Refusal> JumpListForm::check() const
{
    if (entries_.empty())
        return Refusal{"Please add some items to the list", "Caprello", kEntryList};
    if (entries_.size() > kMaxJumpListEntries)
        return TooManyEntries();
    if (optImage.checked && TrimSpaces(image.box.text).empty())
        return Refusal{"Please fill in the image URL", "Caprello", image.box.name};
    if (optButton.checked && TrimSpaces(txtCaption.text).empty())
        return Refusal{"Please fill in the button caption", "Caprello", txtCaption.name};
    if (optOnClick.checked && TrimSpaces(txtListHeader.text).empty())
        return Refusal{"Please fill in the List Header", "Caprello", txtListHeader.name};
    return std::nullopt;
}

std::optional<Refusal> JumpListForm::checkModern() const
{
    if (TrimSpaces(txtListLabel.text).empty())
        return Refusal{"Please enter the list's name, which readers who cannot see the page are given", "Caprello",
                       txtListLabel.name};
    if (optImage.checked && TrimSpaces(txtAltText.text).empty())
        return Refusal{"Please enter the image's text, which readers who cannot see the image are given", "Caprello",
                       txtAltText.name};
    return std::nullopt;
}

std::optional<std::string> JumpListForm::previewWarning() const
{
    if (optImage.checked)
        return "JumpList";
    return std::nullopt;
}

Outcome JumpListForm::make(const SnippetEnv& env)
{
    if (std::optional<Refusal> refusal = check())
        return {{}, std::move(refusal)};
    if (IsModern(env))
        if (std::optional<Refusal> refusal = checkModern())
            return {{}, std::move(refusal)};

    JumpListSettings settings;
    const std::size_t shown = std::min(entries_.size(), env.rowLimit.value_or(entries_.size()));
    for (std::size_t row = 0; row < shown; ++row) {
        settings.names.push_back(entries_[row].name);
        settings.urls.push_back(entries_[row].url);
    }
    if (optImage.checked)
        settings.imageUrl = composeUrl(image);
    else if (optButton.checked)
        settings.caption = TrimSpaces(txtCaption.text);
    // The header flag follows the option buttons; the box itself never shows.
    settings.headerFlag = asWritten() ? chkListHeader.checked : optOnClick.checked;
    if (settings.headerFlag)
        settings.headerText = txtListHeader.text;
    settings.targetExpression = TargetExpression(cmbTargetFrame.text);
    if (IsModern(env)) {
        settings.targetFrame = TrimSpaces(cmbTargetFrame.text);
        settings.label = txtListLabel.text;
        settings.altText = txtAltText.text;
        return {GenerateModernJumpList(settings, env), std::nullopt};
    }
    return {GenerateJumpList(settings, env), std::nullopt};
}

std::optional<Refusal> JumpListAddForm::check() const
{
    if (TrimSpaces(txtName.text).empty())
        return Refusal{"Please enter a name", "Caprello", txtName.name};
    if (TrimSpaces(url.box.text).empty())
        return Refusal{"Please enter a URL", "Caprello", url.box.name};
    return std::nullopt;
}

std::unique_ptr<FormModel> JumpListForm::makeRowForm() const
{
    return std::make_unique<JumpListAddForm>();
}

RowOutcome JumpListAddForm::takeRow()
{
    if (std::optional<Refusal> refusal = check())
        return {std::nullopt, std::move(refusal)};
    RowOutcome outcome{entry(), std::nullopt};
    clearFields();
    return outcome;
}

// Tests nothing itself, so call check() first. The name is trimmed here; for the URL, the
// selector's trim flag decides.
JumpListEntry JumpListAddForm::entry() const
{
    return {std::string(TrimSpaces(txtName.text)), composeUrl(url)};
}

void JumpListAddForm::clearFields()
{
    url.box.text.clear();
    txtName.text.clear();
}

Outcome JumpListAddForm::make(const SnippetEnv&)
{
    if (std::optional<Refusal> refusal = check())
        return {{}, std::move(refusal)};
    return {};
}

} // namespace caprello
