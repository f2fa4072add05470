#include "generators/DocumentInfo.h"

namespace caprello {

std::string GenerateDocumentInfo(const DocumentInfoSettings& settings, const SnippetEnv& env)
{
    const std::string call = std::string(kDocumentInfoCall) + std::to_string(settings.lastModified) + "," +
                             std::to_string(settings.url) + "," + std::to_string(settings.referrer) + "," +
                             std::to_string(settings.title) + "," + std::to_string(settings.listMethod) + ");";
    std::string text = ScriptHead();
    text += JoinLines({
        "function addInfo(stuff,listMethod)",
        "{",
        "if (listMethod == 0) return \"<LI>\" + stuff;",
        "if (listMethod == 1) return \"<LI>\" + stuff;",
        "if (listMethod == 2) return stuff + \"<BR>\";",
        "if (listMethod == 3) return \"<P>\" + stuff + \"</P>\";",
        "}",
        "function displayInfo(docLastModified,docURL,docRef,docTitle,listMethod)",
        "{",
        "outString = \" \";",
        "if (listMethod == 0) outString = \"<OL>\";",
        "if (listMethod == 1) outString = \"<UL>\";",
        "if (docLastModified == 1) outString = outString + addInfo(\"Last Modified: \" + "
        "document.lastModified,listMethod);",
        "if (docURL == 1) outString = outString + addInfo(\"URL: \" + document.URL,listMethod);",
        "if (docRef == 1) outString = outString + addInfo(\"Referrer: \" + document.referrer,listMethod);",
        "if (docTitle == 1) outString = outString + addInfo(\"Title: \" + document.title,listMethod);",
        "if (listMethod == 0) outString = outString + \"</OL>\";",
        "if (listMethod == 1) outString = outString + \"</UL>\";",
        "document.writeln(outString);",
        "}",
        call,
    });
    text += CR;
    text += ScriptTail();
    text += CR;
    return WrapComponent("[Document Info]", text, env.oldEditor);
}

} // namespace caprello
