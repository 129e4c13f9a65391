#pragma once
// The program's own life: a request to end it, which the front end's loop honours after the
// frame in which it was made.
namespace eng {
class Application {
  public:
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();  // tests
};
}  // namespace eng
