#pragma once

// The shell's view controllers. The rotation methods are added to a controller class once, at run
// time (AddRotationMethods), as the handheld's run time adds methods to a class: a method the
// class defines itself is left alone, and the per-orientation question is only added for systems
// older than 6.0. Until they are added, a class answers as a plain controller does.

#include "Platform/PlatformMoviePlayer.h"
#include "Platform/PlatformViewController.h"
#include "Runtime/Misc/ApplicationShell.h"

#include <memory>
#include <string>

class GLView;

// Which rotation methods a controller class has had added.
struct RotationMethods
{
    bool shouldAutorotateToInterfaceOrientation;
    bool supportedInterfaceOrientations;
    bool shouldAutorotate;
};

// Adds the three rotation methods (the first only before 6.0) to the class's set.
void AddRotationMethods(RotationMethods& methods);

// The rotation notifications kVezerViewWillRotate and kVezerViewDidRotate are posted with the
// controller as object around a rotation (Runtime/Misc/ApplicationShell.h).

class VezerViewControllerBase : public PlatformViewController
{
public:
    void AssignVezerView(GLView* view) { m_VezerView = view; }
    GLView* GetVezerView() const { return m_VezerView; }

    // View animations on exactly when the operating system's rotation is used; the game view hears
    // the normalised orientation; kVezerViewWillRotate is posted.
    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    // kVezerViewDidRotate is posted; the controller's view is laid out and the game view told;
    // animations on.
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;

private:
    GLView* m_VezerView = nullptr;
};

class VezerDefaultViewController : public VezerViewControllerBase
{
public:
    static RotationMethods& AddedMethods();

    bool ShouldAutorotateToInterfaceOrientation(int orientation) override;
    unsigned SupportedInterfaceOrientations() override;
    bool ShouldAutorotate() override;
};

// The controller of a full-screen movie: its rotation is carried over to the game, and the game
// resumes when it leaves the screen.
class VezerVideoViewController : public PlatformViewController
{
public:
    VezerVideoViewController() = default;
    // A controller whose movie player shows the content (a file path or a URL).
    explicit VezerVideoViewController(const std::string& content) : m_MoviePlayer(std::make_unique<PlatformMoviePlayer>(content)) {}
    // Null for a controller made without content.
    PlatformMoviePlayer* GetMoviePlayer() const { return m_MoviePlayer.get(); }

    static RotationMethods& AddedMethods();
    // Adds the rotation methods to the class, once per process.
    static void Initialize();

    bool ShouldAutorotateToInterfaceOrientation(int orientation) override;
    unsigned SupportedInterfaceOrientations() override;
    bool ShouldAutorotate() override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewDidDisappear(bool animated) override;

private:
    std::unique_ptr<PlatformMoviePlayer> m_MoviePlayer;
};

// Adds the rotation methods to VezerDefaultViewController once per process (at launch).
void AddDefaultControllerRotationMethods();
// For tests: no class has its rotation methods.
void ResetRotationMethods();
