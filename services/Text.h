#pragma once
// Small text helpers shared by the generators, the form models and the readers, and the
// escapings that write a typed value into the place of a snippet it lands in (each with the
// reading that gives the typed value back).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprello {

// The text without the blanks (character 32 only) at either end.
std::string_view TrimSpaces(std::string_view text);

// A whole number in decimal digits, a leading '-' allowed, and nothing else around it;
// nothing for any other text or for a number beyond the range of int.
std::optional<int> WholeNumber(std::string_view text);

// Each escaping below changes only the characters that would end the value's place early,
// run as markup or script, or not land as typed: a value without them comes out unchanged.

// Inside a JavaScript string literal delimited by quote (' or "), in a script element:
// \ as \\, the quote as \' or \", CR as \r, LF as \n, U+2028 as \u2028, U+2029 as \u2029,
// and so that the element's markup cannot end or change, </ as <\/, the < of <!-- as \x3C
// and the > of --> as \x3E.
std::string JsStringText(std::string_view typed, char quote);

// The text a JavaScript string literal stands for (its content between the quotes): every
// escape JsStringText writes, \xHH and \uHHHH undone; any other backslash is kept with the
// character after it, as a snippet that was written without escaping holds it.
std::string FromJsStringText(std::string_view literal);

// Inside an HTML attribute value in double quotes: " as &quot;, and an & that would read as
// one of the references these escapings write (&quot;, &lt;, &#13;, &#10;, after any number
// of amp;) as &amp;, so that such a typed reference reads back as typed.
std::string HtmlAttributeText(std::string_view typed);

// Inside an HTML attribute value written without quotes: as it is, the & as for quoted
// values, while the value cannot end early; in double quotes as HtmlAttributeText when it
// holds a blank, a line break or >, or begins with a quote.
std::string HtmlUnquotedAttributeText(std::string_view typed);

// Inside HTML text: a < that would open a tag, an end tag, a comment or a declaration (the
// next character, in the value or else in following, the text written right after it, is a
// letter, /, ! or ?) as &lt;, CR as &#13;, LF as &#10;, and the & as for attribute values.
std::string HtmlText(std::string_view typed, std::string_view following);

// The typed text of a value that one of the three HTML escapings wrote; a value in double
// quotes only where unquoted is true.
std::string FromHtmlText(std::string_view html, bool unquoted = false);

// Inside a javascript: URL, which the browser percent-decodes before it runs the script:
// % as %25.
std::string JavaScriptUrlText(std::string_view script);
std::string FromJavaScriptUrlText(std::string_view url);

// Appends the character (a Unicode scalar value) in UTF-8.
void AppendUtf8(std::string& out, unsigned long code);

// The typed text of one in which every quote was written with a \ before it, as some forms
// hand their texts to the generators.
std::string FromQuoteEscaped(std::string_view escaped, char quote);

// For the modern form, whose markup is well-formed XML as well as HTML5: inside text, & < >
// as &amp; &lt; &gt; and each line break (CR LF, a lone CR or a lone LF) as &#10;, which no
// editor's change of line ends reaches (a reference to a CR is an error in an HTML page, and
// a parser reads every line break as LF anyway); inside a quoted attribute value the same, "
// as &quot; and tab as &#9; (which a parser would otherwise turn into a blank).
std::string MarkupText(std::string_view typed);
std::string MarkupAttributeText(std::string_view typed);
// The typed text of either: the five references they write and every decimal or hexadecimal
// character reference undone; an & that begins none is kept.
std::string FromMarkupText(std::string_view markup);

// The text split into its extended grapheme clusters (UAX #29, as Intl.Segmenter splits it
// in the browsers): what a reader takes for one character, such as a letter with its combining
// accents, an emoji with its modifiers and joiners, a flag, a Hangul syllable, an Indic
// conjunct or CR LF. The pieces, put together again, are the text; a byte that begins no valid
// UTF-8 sequence stands alone.
std::vector<std::string> GraphemeClusters(std::string_view utf8);

} // namespace caprello
