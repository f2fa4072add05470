#include "platform/Shell.h"

#include "platform/Process.h"

namespace caprello {
namespace {

class PosixShell : public Shell {
public:
    void openDocument(const std::string& target) override
    {
        StartDetached({"xdg-open", target});
    }

    bool run(const std::vector<std::string>& argv) override
    {
        return StartDetached(argv);
    }
};

} // namespace

std::unique_ptr<Shell> MakePosixShell()
{
    return std::make_unique<PosixShell>();
}

} // namespace caprello
