#pragma once
// Closing what a test left open in an editor workspace, so that the next test starts without tabs.
class EditAllEditorBoardViewModel;
class FakeClock;

// Closes every tab of `workspace` and lets `clock` run the second the closes take.
void closeEveryTab(EditAllEditorBoardViewModel& workspace, FakeClock& clock);
