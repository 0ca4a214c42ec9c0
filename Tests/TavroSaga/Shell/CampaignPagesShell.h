#pragma once

#include "Support/InterfaceTestSupport.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include <memory>

namespace tavro::saga::testing {

// A controller whose loads wait on the test's own executor.
class FPagesController : public ATavroPlayerController {
public:
    explicit FPagesController(platform::TaskExecutor& Worker)
        : ATavroPlayerController(MakeServices(Worker)) {}

private:
    static FTavroControllerServices MakeServices(platform::TaskExecutor& Worker) {
        FTavroControllerServices Services;
        Services.LoadExecutor = &Worker;
        return Services;
    }
};

// The default campaign started under the shell with its menu shown, saving into a folder of the test's own.
class FCampaignPagesShell {
public:
    FCampaignPagesShell() {
        SetInterfaceTextureLoader(
            [](std::string_view) { return std::shared_ptr<const platform::UiImage>(); });
        EXPECT_TRUE(CreateDefaultCampaign(*Controller.GetCampaignSession()));
        Controller.bCampaignStarted = true;
        Shell = STavroGameShell::Create(STavroGameShell::FArguments()
                                            .OwnerController(&Controller)
                                            .bShowMenu(true)
                                            .SaveListExecutor(&Listing));
        Controller.Shell = Shell;
    }
    ~FCampaignPagesShell() {
        Controller.Shell.reset();
        SetInterfaceTextureLoader({});
    }
    FCampaignPagesShell(const FCampaignPagesShell&) = delete;
    FCampaignPagesShell& operator=(const FCampaignPagesShell&) = delete;

    test::FSaveFolderScope Saves;
    FManualTaskExecutor Worker;
    FPagesController Controller{Worker};
    // The folder is listed at once on the test's thread, so the pages read the rows right after.
    platform::TaskPool Listing{0};
    std::shared_ptr<STavroGameShell> Shell;
};

} // namespace tavro::saga::testing
