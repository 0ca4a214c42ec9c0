/*
 * Declares the top bar widget and the bundle of arguments it is built from. A caller chains the
 * setters on the arguments, then hands the bundle to the constructor, which lays out the whole bar
 * from it. Everything that varies during play is passed as a function, so the class has no setters
 * for later updates and no fields of its own. Buttons are made by a function the caller supplies,
 * which lets the bar share the look of the HUD's other text buttons.
 */
#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiColour.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The bar across the top of the play HUD: the realm's status line with its income tooltip and the match
// progress under it, then the ATLAS, turn and game menu buttons.
// Makes a text button of the HUD from its caption and its click.
using FTavroTextButtonMaker =
    std::function<std::shared_ptr<platform::Button>(platform::Attribute<std::string>, std::function<void()>)>;

class STavroTopBar : public platform::CompoundWidget {
public:
    // Each setter stores its value in the field of the same name with a trailing underscore and
    // returns the same object, so calls can be chained in whatever order. Setting a value twice
    // keeps the last one. Nothing is checked here, so a field left out reaches the constructor
    // empty or null.
    struct FArguments {
        FArguments& StatusText(std::function<std::string()> Value) {
            StatusText_ = std::move(Value);
            return *this;
        }
        FArguments& StatusColour(std::function<platform::UiColour()> Value) {
            StatusColour_ = std::move(Value);
            return *this;
        }
        FArguments& IncomeToolTip(std::function<std::string()> Value) {
            IncomeToolTip_ = std::move(Value);
            return *this;
        }
        FArguments& MatchProgress(std::function<std::string()> Value) {
            MatchProgress_ = std::move(Value);
            return *this;
        }
        FArguments& TurnCaption(std::function<std::string()> Value) {
            TurnCaption_ = std::move(Value);
            return *this;
        }
        FArguments& TurnToolTip(std::function<std::string()> Value) {
            TurnToolTip_ = std::move(Value);
            return *this;
        }
        // Hidden, not collapsed, keeps the other buttons in their places.
        FArguments& MenuButtonShown(std::function<platform::Visibility()> Value) {
            MenuButtonShown_ = std::move(Value);
            return *this;
        }
        FArguments& MenuToolTip(std::function<std::string()> Value) {
            MenuToolTip_ = std::move(Value);
            return *this;
        }
        FArguments& MenuGlyphColour(std::function<platform::UiColour()> Value) {
            MenuGlyphColour_ = std::move(Value);
            return *this;
        }
        FArguments& OnAtlas(std::function<void()> Value) {
            OnAtlas_ = std::move(Value);
            return *this;
        }
        FArguments& OnTurn(std::function<void()> Value) {
            OnTurn_ = std::move(Value);
            return *this;
        }
        FArguments& OnGameMenu(std::function<void()> Value) {
            OnGameMenu_ = std::move(Value);
            return *this;
        }
        // The HUD's text buttons, as every panel of the HUD makes them.
        FArguments& MakeTextButton(FTavroTextButtonMaker Value) {
            MakeTextButton_ = std::move(Value);
            return *this;
        }
        FArguments& ButtonStyle(const platform::ButtonStyle* Value) {
            ButtonStyle_ = std::move(Value);
            return *this;
        }
        FArguments& PanelBrush(const platform::Brush* Value) {
            PanelBrush_ = std::move(Value);
            return *this;
        }
        // These text functions are wrapped in attributes by the constructor. Whatever they capture
        // has to stay valid for as long as the bar may read them.
        std::function<std::string()> StatusText_;
        // The constructor wraps this in a lambda that calls it with no check for emptiness, so it
        // has to be set.
        std::function<platform::UiColour()> StatusColour_;
        std::function<std::string()> IncomeToolTip_;
        std::function<std::string()> MatchProgress_;
        std::function<std::string()> TurnCaption_;
        std::function<std::string()> TurnToolTip_;
        std::function<platform::Visibility()> MenuButtonShown_;
        std::function<std::string()> MenuToolTip_;
        std::function<platform::UiColour()> MenuGlyphColour_;
        std::function<void()> OnAtlas_;
        std::function<void()> OnTurn_;
        std::function<void()> OnGameMenu_;
        // Called twice during construction, for the ATLAS and turn buttons. An empty function
        // would throw there.
        FTavroTextButtonMaker MakeTextButton_;
        // Null is only the unset state. The constructor dereferences this pointer and the panel
        // brush below, so both must point to live objects by then.
        const platform::ButtonStyle* ButtonStyle_ = nullptr;
        const platform::Brush* PanelBrush_ = nullptr;
    };
    using Arguments = FArguments;

    // Takes the bundle by value, so the caller can reuse its own copy for another bar.
    explicit STavroTopBar(FArguments Arguments);
};

} // namespace tavro::saga
