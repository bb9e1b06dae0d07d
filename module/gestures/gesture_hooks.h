#pragma once
// The input text stash and the triple-tap screenshot: one hook on every view controller's viewDidAppear:
// and the methods they are built from, added to UIViewController.

namespace zn {

void installInputStashAndScreenshot();

}  // namespace zn
