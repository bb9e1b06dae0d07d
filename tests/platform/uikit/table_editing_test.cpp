/*
 * Tests how a table view keeps its rows in step with a data source while they are edited. Model is
 * a runtime class, built from static functions, that serves as both data source and delegate over
 * a vector of sections of titled rows, and it writes each commit, move and selection to the shared
 * journal. The TableEditing fixture puts a 390 by 400 table into a window, and show() swaps in a
 * fresh Model and clears the journal. The tests change the model first and then tell the table, or
 * they drive gestures through the testing helpers, and then compare the visible titles, the
 * selection, the revealed actions and the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/dispatch/run_loop.h"
#include "platform/foundation/geometry.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_tables.h"
#include "recorders.h"

using testing::ElementsAre;
using testing::IsEmpty;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Index path shorthand, with the section defaulting to 0.
objc::Ref<NSIndexPath> at(long row, long section = 0) {
    return NSIndexPath::make(row, section);
}
// Formats a path as "section.row", for example "1.0" for the first row of the second section.
std::string named(NSIndexPath* p) {
    return std::to_string(p->section()) + "." + std::to_string(p->row());
}

// A data source and delegate over a model of titled rows that editing changes, as an app's would.
// It notes what it is asked to commit and move.
class Model : public objc::Object {
public:
    // Built once and cached; the selectors map the table's questions onto the static functions
    // below.
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<Model>("EditableModel", objc::rootClass())
                                           .method("numberOfSectionsInTableView:", sectionCount)
                                           .method("tableView:numberOfRowsInSection:", rowCount)
                                           .method("tableView:cellForRowAtIndexPath:", cell)
                                           .method("tableView:canEditRowAtIndexPath:", canEdit)
                                           .method("tableView:commitEditingStyle:forRowAtIndexPath:", commit)
                                           .method("tableView:canMoveRowAtIndexPath:", canMove)
                                           .method("tableView:moveRowAtIndexPath:toIndexPath:", move)
                                           .method("tableView:editingStyleForRowAtIndexPath:", editingStyle)
                                           .method("tableView:didSelectRowAtIndexPath:", didSelect)
                                           .get();
        return cls;
    }
    // The class parameter lets a subclass such as ActionsDelegate reuse this factory and still get
    // a Model with its sections set.
    static objc::Ref<Model> make(std::vector<std::vector<std::string>> sections,
                                 objc::Class cls = staticClass()) {
        auto m = objc::cast<Model>(cls->createInstance());
        m->sections = std::move(sections);
        return m;
    }
    // Outer index is the section and inner index is the row. Tests edit this directly before
    // telling the table.
    std::vector<std::vector<std::string>> sections;
    std::set<std::string> locked, fixed, inserting;  // rows that cannot be edited, moved, or that insert

    // Returns a reference, so callers change the model's rows in place.
    std::vector<std::string>& rowsOf(long s) { return sections[static_cast<std::size_t>(s)]; }
    std::string& title(NSIndexPath* p) { return rowsOf(p->section())[static_cast<std::size_t>(p->row())]; }

private:
    // Every method of the class is installed on a Model-based class, so self can be treated as a
    // Model.
    static Model* me(objc::Object* self) { return static_cast<Model*>(self); }
    static long sectionCount(objc::Object* self, objc::SEL, objc::Object*) {
        return static_cast<long>(me(self)->sections.size());
    }
    static long rowCount(objc::Object* self, objc::SEL, objc::Object*, long s) {
        return static_cast<long>(me(self)->rowsOf(s).size());
    }
    static objc::Ref<UITableViewCell> cell(objc::Object* self, objc::SEL, UITableView* table,
                                           NSIndexPath* p) {
        // A cell is reused if the table has one queued under "row", and made otherwise; its title
        // always comes from the model.
        auto c = table->dequeueReusableCell("row");
        if (!c) c = UITableViewCell::make("row");
        c->textLabel()->setText(me(self)->title(p));
        return c;
    }
    static bool canEdit(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* p) {
        // Rows are matched by title, so every row sharing a locked title is locked.
        return !me(self)->locked.count(me(self)->title(p));
    }
    static bool canMove(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* p) {
        return !me(self)->fixed.count(me(self)->title(p));
    }
    static long editingStyle(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* p) {
        // Rows whose title is in inserting show an insert control; all others show a delete
        // control.
        return static_cast<long>(me(self)->inserting.count(me(self)->title(p))
                                     ? UITableViewCellEditingStyle::insert
                                     : UITableViewCellEditingStyle::remove);
    }
    // Deleting removes the row; inserting adds a copy after it; both tell the table.
    static void commit(objc::Object* self, objc::SEL, UITableView* table, long style, NSIndexPath* p) {
        auto& rows = me(self)->rowsOf(p->section());
        auto where = rows.begin() + p->row();
        if (style == static_cast<long>(UITableViewCellEditingStyle::remove)) {
            // The title is logged before the erase, which invalidates the iterator.
            journal().push_back("delete " + *where);
            rows.erase(where);
            // The model shrinks before the table is told, so the table's row count check finds
            // them equal.
            table->deleteRows({objc::Ref<NSIndexPath>(p)});
        } else {
            journal().push_back("insert after " + *where);
            // The copy gets a "+" and goes right after its source: committing an insert on "d"
            // adds "d+" one row below it.
            rows.insert(where + 1, *where + "+");
            table->insertRows({at(p->row() + 1, p->section())});
        }
    }
    static void move(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* from, NSIndexPath* to) {
        journal().push_back("move " + named(from) + " to " + named(to));
        // The title is copied before the erase, because title() returns a reference into the
        // vector being changed.
        auto title = me(self)->title(from);
        auto& source = me(self)->rowsOf(from->section());
        source.erase(source.begin() + from->row());
        auto& target = me(self)->rowsOf(to->section());
        // The target row counts after the removal. Moving 0.0 to 0.2 on a, b, c, d erases a to
        // give b, c, d, then inserts at 2 to give b, c, a, d.
        target.insert(target.begin() + to->row(), title);
    }
    static void didSelect(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* p) {
        journal().push_back("selected " + named(p));
    }
};

class TableEditing : public testing::Test {
protected:
    // Every test starts with two sections, a to d and x to y, all visible in the 400-point table.
    void SetUp() override {
        window = drive::showInWindow(UIViewController::make());
        table = UITableView::make({{0, 0}, {390, 400}});
        // It lies under the status bar; its rows are measured from offset 0, as without the safe area.
        table->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::never);
        window->rootViewController()->view()->addSubview(table);
        show(Model::make({{"a", "b", "c", "d"}, {"x", "y"}}));
    }
    // A drag that bounced leaves the table settling on the clock: it goes with the test, not into the next.
    void TearDown() override { table->removeFromSuperview(); }
    // Replaces the model, gives it to the table as both data source and delegate, and loads the
    // rows. The journal is cleared so loading leaves no entries.
    void show(objc::Ref<Model> m) {
        model = std::move(m);
        table->setDataSource(model);
        table->setDelegate(model);
        table->layoutIfNeeded();
        journal().clear();
    }
    std::vector<std::string> shown() {
        // Lays out first so any pending update shows, then lists the visible cells' titles in
        // screen order.
        table->layoutIfNeeded();
        std::vector<std::string> out;
        for (const auto& cell : table->visibleCells()) out.push_back(cell->textLabel()->text());
        return out;
    }
    // Titles of the swipe actions the table shows now; empty when none are revealed.
    std::vector<std::string> revealed() const {
        std::vector<std::string> out;
        for (const auto& action : table->revealedSwipeActions()) out.push_back(action->title());
        return out;
    }
    objc::Ref<UIWindow> window;
    objc::Ref<UITableView> table;
    objc::Ref<Model> model;
};

// ---- updates

struct UpdateCase {
    const char* name;
    // Applied to the model before the table hears of the change.
    std::function<void(Model&)> change;
    std::function<void(UITableView&)> update;
    // Whether the table should accept the update; when false, after is unused.
    bool consistent;
    // Titles expected on screen across both sections after an accepted update.
    std::vector<std::string> after;
};

TEST_F(TableEditing, UpdatesMustMatchTheDataSourceAndChangeNothingWhenTheyDoNot) {
    const std::vector<UpdateCase> cases = {
        {"delete a row",
         [](Model& m) { m.rowsOf(0).erase(m.rowsOf(0).begin() + 1); },
         [](UITableView& t) { t.deleteRows({at(1)}); },
         true,
         {"a", "c", "d", "x", "y"}},
        {"insert two rows",
         [](Model& m) {
             // Two new rows at the start of section 1, matched by index paths 1.0 and 1.1 below.
             m.rowsOf(1).insert(m.rowsOf(1).begin(), {"v", "w"});
         },
         [](UITableView& t) {
             t.insertRows({at(0, 1), at(1, 1)});
         },
         true,
         {"a", "b", "c", "d", "v", "w", "x", "y"}},
        {"delete a section",
         [](Model& m) { m.sections.erase(m.sections.begin()); },
         [](UITableView& t) { t.deleteSections(NSIndexSet::make({0})); },
         true,
         {"x", "y"}},
        {"insert a section",
         [](Model& m) { m.sections.insert(m.sections.begin() + 1, {"m"}); },
         [](UITableView& t) { t.insertSections(NSIndexSet::make({1})); },
         true,
         {"a", "b", "c", "d", "m", "x", "y"}},
        {"deleted row still in the model",
         [](Model&) {},
         [](UITableView& t) { t.deleteRows({at(0)}); },
         false,
         {}},
        {"row deleted from the wrong section",
         [](Model& m) { m.rowsOf(1).pop_back(); },
         [](UITableView& t) { t.deleteRows({at(1)}); },
         false,
         {}},
        {"row that never was",
         [](Model& m) { m.rowsOf(0).pop_back(); },
         [](UITableView& t) { t.deleteRows({at(9)}); },
         false,
         {}},
        {"inserted row beyond the new rows",
         [](Model& m) { m.rowsOf(1).push_back("z"); },
         [](UITableView& t) { t.insertRows({at(5, 1)}); },
         false,
         {}},
        {"move a row within its section",
         [](Model& m) {
             // a goes from row 0 to row 2, matching the move 0.0 to 0.2 below.
             m.rowsOf(0) = {"b", "c", "a", "d"};
         },
         [](UITableView& t) { t.moveRow(at(0), at(2)); },
         true,
         {"b", "c", "a", "d", "x", "y"}},
        {"move a row to another section",
         [](Model& m) {
             // a leaves section 0 and becomes the third row of section 1, index path 1.2.
             m.rowsOf(0).erase(m.rowsOf(0).begin());
             m.rowsOf(1).push_back("a");
         },
         [](UITableView& t) { t.moveRow(at(0), at(2, 1)); },
         true,
         {"b", "c", "d", "x", "y", "a"}},
        {"row moved to another section, the model unchanged",
         [](Model&) {},
         [](UITableView& t) { t.moveRow(at(0), at(0, 1)); },
         false,
         {}},
        {"row moved from a row that never was",
         [](Model&) {},
         [](UITableView& t) { t.moveRow(at(9), at(0)); },
         false,
         {}},
        {"section inserted but not in the model",
         [](Model&) {},
         [](UITableView& t) { t.insertSections(NSIndexSet::make({2})); },
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh two-section model, so no case sees another's changes.
        show(Model::make({{"a", "b", "c", "d"}, {"x", "y"}}));
        c.change(*model);
        if (c.consistent) {
            c.update(*table);
            EXPECT_EQ(shown(), c.after);
        } else {
            // The rows and content size are captured first, to show that a rejected update changes
            // neither.
            auto before = shown();
            CGSize size = table->contentSize();
            EXPECT_THROW(c.update(*table), objc::Exception);
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(table->contentSize(), size);
        }
    }
}

TEST_F(TableEditing, ABatchIsCheckedOnceAfterAllItsUpdates) {
    // Deleting one row and inserting another keeps the count: alone, the deletion would not match.
    model->rowsOf(0).erase(model->rowsOf(0).begin());
    model->rowsOf(0).push_back("e");
    table->performBatchUpdates([&] {
        table->deleteRows({at(0)});
        table->insertRows({at(3)});
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "c", "d", "e", "x", "y"}));

    // Section 1 now holds one row, but the batch deletes two: 2 - 2 = 0, not 1.
    model->rowsOf(1).pop_back();
    EXPECT_THROW(table->performBatchUpdates([&] {
        table->deleteRows({at(0, 1), at(1, 1)});
    }),
                 objc::Exception)
        << "two rows gone from the updates, one from the model";
    // Now the model has 0 rows there, so the same deletion made outside any batch is accepted.
    model->rowsOf(1).pop_back();
    table->deleteRows({at(0, 1), at(1, 1)});  // no batch was left open by the failure
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "c", "d", "e"}));
}

TEST_F(TableEditing, MovingARowInCodeTakesItsCellAndSelectionAlongAndAsksTheDataSourceNothing) {
    table->selectRow(at(0));
    auto cell = table->cellForRow(at(0));
    cell->textLabel()->setText("a, as shown");  // a cell asked for again would not say so
    // The model is reordered to match the move, or the table would reject it.
    model->rowsOf(0) = {"b", "c", "a", "d"};
    table->moveRow(at(0), at(2));
    EXPECT_EQ(table->cellForRow(at(2)), cell);
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "c", "a, as shown", "d", "x", "y"}));
    // The selection follows a from 0.0 to its new place at 0.2.
    EXPECT_EQ(named(table->indexPathForSelectedRow()), "0.2");
    EXPECT_TRUE(cell->isSelected());
    EXPECT_THAT(journal(), IsEmpty()) << "the data source is not asked to move anything";
}

TEST_F(TableEditing, MovesInABatchAreCheckedWithItsOtherUpdates) {
    // The two ways to batch: begin and end sent as runtime messages around the updates, and
    // performBatchUpdates with a closure.
    const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> batches = {
        {"begin and end updates",
         [&](const std::function<void()>& updates) {
             objc::send<void>(table.get(), "beginUpdates");
             updates();
             objc::send<void>(table.get(), "endUpdates");
         }},
        {"perform batch updates",
         [&](std::function<void()> updates) { table->performBatchUpdates(std::move(updates)); }},
    };
    for (const auto& [name, batch] : batches) {
        SCOPED_TRACE(name);
        show(Model::make({{"a", "b", "c", "d"}, {"x", "y"}}));
        // The cell showing d at row 3, tracked through both moves.
        auto moving = table->cellForRow(at(3));
        model->rowsOf(0) = {"d", "b", "c"};
        model->rowsOf(1).insert(model->rowsOf(1).begin(), "a");
        batch([&] {
            table->moveRow(at(3), at(0));
            // Sources use the rows before the batch and destinations the rows after it. Here a,
            // still at 0.0, goes to 1.0, and the counts 3 and 3 are checked once at the end.
            table->moveRow(at(0), at(0, 1));
        });
        EXPECT_EQ(shown(), (std::vector<std::string>{"d", "b", "c", "a", "x", "y"}));
        EXPECT_EQ(table->cellForRow(at(0)), moving);

        model->rowsOf(1).push_back("z");  // a row the batch does not insert
        // Section 1 now has 4 rows while the batch only moves within section 0, so the check
        // fails.
        EXPECT_THROW(batch([&] { table->moveRow(at(0), at(1)); }), objc::Exception);
        EXPECT_EQ(table->cellForRow(at(0)), moving) << "a failed batch moves nothing";
    }
}

TEST_F(TableEditing, TheSelectedRowKeepsItsSelectionAcrossUpdatesAndLosesItWhenDeleted) {
    table->selectRow(at(3));
    // Deleting a above it moves the selected d from 0.3 to 0.2.
    model->rowsOf(0).erase(model->rowsOf(0).begin());
    table->deleteRows({at(0)});
    EXPECT_EQ(named(table->indexPathForSelectedRow()), "0.2");
    model->sections.insert(model->sections.begin(), {"new"});
    // A new section in front shifts the selection from section 0 to section 1, giving 1.2.
    table->insertSections(NSIndexSet::make({0}));
    EXPECT_EQ(named(table->indexPathForSelectedRow()), "1.2");
    EXPECT_TRUE(table->cellForRow(at(2, 1))->isSelected());
    model->rowsOf(1).pop_back();
    // Deleting the selected row itself leaves nothing selected.
    table->deleteRows({at(2, 1)});
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableEditing, ReloadingASectionAsksForItsCellsAgain) {
    // Index 4 of the visible titles is 1.0 (a to d come first), whose title changes here without
    // the table being told.
    model->title(at(0, 1).get()) = "changed";
    EXPECT_EQ(shown()[4], "x") << "nothing asked before the reload";
    auto sections = NSMutableIndexSet::make();
    sections->addIndex(1);
    table->reloadSections(sections);
    EXPECT_EQ(shown()[4], "changed");
    // The table has only sections 0 and 1, so reloading section 2 is rejected.
    EXPECT_THROW(table->reloadSections(NSIndexSet::make({2})), objc::Exception);
}

// ---- swipe actions

TEST_F(TableEditing, AnEditableRowOffersToDeleteItselfWhenSwiped) {
    // c cannot be edited, so after b is deleted, the row at index 1 (then c) shows no actions.
    model->locked = {"c"};
    drive::swipeRow(table, at(1));
    EXPECT_THAT(revealed(), ElementsAre("Delete"));
    EXPECT_EQ(table->revealedSwipeActions()[0]->style(), UIContextualActionStyle::destructive);
    drive::tapSwipeAction(table, "Delete");
    EXPECT_THAT(journal(), ElementsAre("delete b"));
    EXPECT_THAT(revealed(), IsEmpty());
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "c", "d", "x", "y"}));

    drive::swipeRow(table, at(1));
    EXPECT_THAT(revealed(), IsEmpty()) << "a row that cannot be edited has no actions";
    drive::swipeRow(table, at(0), drive::RowSwipe::leading);
    EXPECT_THAT(revealed(), IsEmpty()) << "no leading actions unless the delegate gives some";
    // With nothing revealed, the helper fails with a logic_error instead of tapping.
    EXPECT_THROW(drive::tapSwipeAction(table, "Delete"), std::logic_error);
}

// The delegate's own actions: "Flag" completes with failure, "Archive" never completes.
class ActionsDelegate : public Model {
public:
    // Built on Model's class, so the data source methods stay and only the two swipe
    // configurations are added.
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<ActionsDelegate>("ActionsDelegate", Model::staticClass())
                .method("tableView:trailingSwipeActionsConfigurationForRowAtIndexPath:", trailing)
                .method("tableView:leadingSwipeActionsConfigurationForRowAtIndexPath:", leading)
                .get();
        return cls;
    }

private:
    // The handler logs the title with the swiped cell's text, or "nothing" when the source is not
    // a cell. Only when completes is set does it call the completion block, passing false.
    static objc::Ref<UIContextualAction> action(std::string title, bool completes) {
        auto handler = Block<UIContextualAction::Handler>::make(
            [title, completes](objc::Object*, objc::Object* source, objc::Object* completion) {
                auto cell = objc::cast<UITableViewCell>(source);
                journal().push_back(title + " on " + (cell ? cell->textLabel()->text() : "nothing"));
                if (completes) invokeBlock(completion, false);
            });
        return UIContextualAction::make(UIContextualActionStyle::normal, title, handler);
    }
    static objc::Ref<UISwipeActionsConfiguration> trailing(objc::Object*, objc::SEL, objc::Object*,
                                                           NSIndexPath*) {
        return UISwipeActionsConfiguration::make({action("Flag", true), action("Archive", false)});
    }
    static objc::Ref<UISwipeActionsConfiguration> leading(objc::Object*, objc::SEL, objc::Object*,
                                                          NSIndexPath* p) {
        auto configuration = UISwipeActionsConfiguration::make({action("Pin", true)});
        // Full swipes run the first action on every row except row 0.
        configuration->setPerformsFirstActionWithFullSwipe(p->row() != 0);
        return configuration;
    }
};

TEST_F(TableEditing, TheDelegatesActionsRunOnTheSwipedCellAndHideOnceTheyComplete) {
    show(Model::make({{"a", "b", "c"}}, ActionsDelegate::staticClass()));
    drive::swipeRow(table, at(2));
    EXPECT_THAT(revealed(), ElementsAre("Flag", "Archive"));
    EXPECT_EQ(named(table->indexPathForRevealedSwipeActions()), "0.2");
    drive::tapSwipeAction(table, "Archive");
    // Archive's handler ran, but its actions stay revealed because it never completes.
    EXPECT_THAT(revealed(), ElementsAre("Flag", "Archive")) << "shown until the handler completes";
    drive::tapSwipeAction(table, "Flag");
    EXPECT_THAT(revealed(), IsEmpty());
    // Both handlers ran on c, the swiped row, in the order they were tapped.
    EXPECT_THAT(journal(), ElementsAre("Archive on c", "Flag on c"));
    try {
        drive::tapSwipeAction(table, "Flag");
        ADD_FAILURE() << "no actions show";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("showing: none"));
    }
}

TEST_F(TableEditing, AFullSwipePerformsTheFirstActionWhenTheConfigurationAllows) {
    show(Model::make({{"a", "b"}}, ActionsDelegate::staticClass()));
    // A full leading swipe on row 1 runs Pin at once and leaves nothing revealed.
    drive::swipeRow(table, at(1), drive::RowSwipe::fullLeading);
    EXPECT_THAT(journal(), ElementsAre("Pin on b"));
    EXPECT_THAT(revealed(), IsEmpty());
    drive::swipeRow(table, at(0), drive::RowSwipe::fullLeading);
    EXPECT_THAT(journal(), ElementsAre("Pin on b")) << "row 0's configuration declines full swipes";
    EXPECT_THAT(revealed(), ElementsAre("Pin"));
}

// While actions show, the first tap only hides them, and the second tap on the same row selects
// it.
TEST_F(TableEditing, ATapWhileActionsShowHidesThemInsteadOfSelecting) {
    drive::swipeRow(table, at(0));
    drive::tapRow(table, 2);
    EXPECT_THAT(revealed(), IsEmpty());
    EXPECT_FALSE(table->indexPathForSelectedRow());
    drive::tapRow(table, 2);
    EXPECT_THAT(journal(), ElementsAre("selected 0.2"));
}

// ---- editing mode and reordering

TEST_F(TableEditing, EditingModeReachesEveryCellAndItsControlsDeleteOrInsert) {
    table->setEditing(true, true);
    EXPECT_TRUE(table->isEditing());
    for (const auto& cell : table->visibleCells()) EXPECT_TRUE(cell->isEditing());
    // d will use the insert style, so its control commits at once, while a's delete control first
    // asks for confirmation.
    model->inserting = {"d"};
    drive::tapEditingControl(table, at(0));
    EXPECT_THAT(revealed(), ElementsAre("Delete")) << "the control asks for confirmation first";
    drive::tapSwipeAction(table, "Delete");
    drive::tapEditingControl(table, at(2));
    EXPECT_THAT(journal(), ElementsAre("delete a", "insert after d"));
    // After a is deleted, d sits at row 2, and its insert puts "d+" at row 3.
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "c", "d", "d+", "x", "y"}));
    EXPECT_TRUE(table->cellForRow(at(3))->isEditing()) << "a cell shown in editing mode edits too";

    drive::tapRow(table, 1);
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "rows are not selected while editing";
    // Outside editing mode, no cell edits and the editing control cannot be tapped.
    table->setEditing(false);
    EXPECT_FALSE(table->cellForRow(at(0))->isEditing());
    EXPECT_THROW(drive::tapEditingControl(table, at(0)), std::logic_error);
}

TEST_F(TableEditing, DraggingARowByItsReorderControlMovesIt) {
    EXPECT_THROW(drive::dragRow(table, at(0), at(2)), std::logic_error) << "only in editing mode";
    table->setEditing(true);
    // b is fixed. Traced: a goes to 0.2, giving b, c, a, d; dragging b from 0 does nothing; c
    // moves from 0.1 to 1.0; a, dropped at its own row 1, stays put.
    model->fixed = {"b"};
    drive::dragRow(table, at(0), at(2));
    drive::dragRow(table, at(0), at(3));
    drive::dragRow(table, at(1), at(0, 1));
    drive::dragRow(table, at(1), at(1));
    EXPECT_THAT(journal(), ElementsAre("move 0.0 to 0.2", "move 0.1 to 1.0"))
        << "b is fixed, and a row dropped where it was does not move";
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "a", "d", "c", "x", "y"}));
}

// ---- touches on a table long enough to scroll

struct LongTableTouchCase {
    const char* name;
    // Whether the table is put in editing mode before the gesture.
    bool editing;
    std::function<void(UITableView*)> gesture;
    // Journal entries the gesture must produce, in order.
    std::vector<std::string> heard;
    // Vertical content offset expected afterwards; 0 where the gesture must not scroll.
    double offset;
};

TEST_F(TableEditing, OnALongTableVerticalDragsScrollWhileRowsKeepTheirTapsSwipesAndReorderDrags) {
    // Twenty rows of 44 in a table 400 tall; a drag from its middle starts on row 4, away from its controls.
    std::vector<std::string> titles;
    // Twenty one-letter titles, "a" to "t".
    for (char c = 'a'; c < 'a' + 20; ++c) titles.emplace_back(1, c);
    const std::vector<LongTableTouchCase> cases = {
        {"a tap selects", false, [](UITableView* t) { drive::tapRow(t, 3); }, {"selected 0.3"}, 0},
        {"a sideways swipe reveals actions",
         false,
         [](UITableView* t) {
             drive::swipeRow(t, at(3));
             drive::tapSwipeAction(t, "Delete");
         },
         {"delete d"},
         0},
        {"a vertical drag scrolls and selects nothing",
         false,
         [](UITableView* t) {
             // An upward drag of 150 points moves the content offset to 150.
             drive::drag(t, {0, -150});
         },
         {},
         150},
        {"a drag by the reorder control moves the row",
         true,
         [](UITableView* t) { drive::dragRow(t, at(0), at(5)); },
         {"move 0.0 to 0.5"},
         0},
        {"a drag elsewhere on a row in editing mode scrolls",
         true,
         [](UITableView* t) {
             drive::drag(t, {0, -150});
         },
         {},
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh twenty-row model with its own editing state, so an earlier
        // deletion or scroll does not carry over.
        show(Model::make({titles}));
        table->setEditing(c.editing);
        c.gesture(table);
        EXPECT_EQ(journal(), c.heard);
        EXPECT_EQ(table->contentOffset(), (CGPoint{0, c.offset}));
        EXPECT_FALSE(table->isDecelerating()) << "the finger stopped before it lifted";
    }
}

// A table filling a screen of a navigation controller: whatever the bars over it show, and in editing mode
// with several selections too, a finger on a row reaches that row.
TEST(TableUnderBars, ATapReachesTheRowUnderTheFingerWhateverTheBarsShow) {
    auto model = Model::make({{"a", "b", "c", "d", "e"}});
    auto screen = UITableViewController::make();
    auto navigation = UINavigationController::make(UIViewController::make().get());
    auto window = drive::showInWindow(navigation.get());
    navigation->push(screen.get(), false);
    dispatch::advance(1);
    UITableView* table = screen->tableView().get();
    // This lets taps in the editing cases still select rows, so every case expects a selection
    // entry.
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setDataSource(model);
    table->setDelegate(model);
    struct Case {
        const char* bars;
        std::function<void()> change;
    };
    // Each change builds on the earlier ones. The toolbar stays up for the first editing case, and
    // the last case hides it while editing is still on.
    const Case cases[] = {
        {"the navigation bar", [] {}},
        {"a right bar button",
         [&] { screen->navigationItem()->setRightBarButtonItem(UIBarButtonItem::make("Done")); }},
        {"bar buttons on both sides",
         [&] {
             screen->navigationItem()->setLeftBarButtonItems(
                 {UIBarButtonItem::make("All"), UIBarButtonItem::make("None")});
         }},
        {"the toolbar",
         [&] {
             screen->setToolbarItems({UIBarButtonItem::make("Copy"),
                                      UIBarButtonItem::make(UIBarButtonSystemItem::flexibleSpace),
                                      UIBarButtonItem::make("Move")});
             navigation->setToolbarHidden(false, true);
         }},
        {"the toolbar, editing", [&] { table->setEditing(true, true); }},
        {"no toolbar, editing", [&] { navigation->setToolbarHidden(true, true); }},
    };
    for (const Case& c : cases) {
        c.change();
        for (long row = 0; row < 5; ++row) {
            journal().clear();
            drive::tapRow(table, row);
            EXPECT_THAT(journal(), ElementsAre("selected 0." + std::to_string(row))) << c.bars;
            // Deselecting after each tap means the next tap selects an unselected row.
            table->deselectRow(at(row).get());
        }
    }
}

TEST(IndexSets, AnswerThroughTheRuntime) {
    // Asking the mutable class for an empty set must yield a mutable instance.
    auto set = objc::send<objc::Ref<NSIndexSet>>(NSMutableIndexSet::staticClass(), "indexSet");
    ASSERT_TRUE(objc::cast<NSMutableIndexSet>(set));
    // An empty set has no first index and answers NSNotFound.
    EXPECT_EQ(objc::send<unsigned long>(set.get(), "firstIndex"), static_cast<unsigned long>(NSNotFound));
    objc::send<void>(set.get(), "addIndex:", 7UL);
    objc::send<void>(set.get(), "addIndex:", 2UL);
    // Adding 7 a second time leaves the count at 2, the indexes being 2 and 7.
    objc::send<void>(set.get(), "addIndex:", 7UL);
    EXPECT_EQ(objc::send<unsigned long>(set.get(), "count"), 2u);
    EXPECT_EQ(objc::send<unsigned long>(set.get(), "firstIndex"), 2u);
    EXPECT_EQ(objc::send<unsigned long>(set.get(), "lastIndex"), 7u);
    objc::send<void>(set.get(), "removeIndex:", 2UL);
    EXPECT_FALSE(objc::send<bool>(set.get(), "containsIndex:", 2UL));
    // The same factory on the immutable class yields a set that is not mutable.
    auto single = objc::send<objc::Ref<NSIndexSet>>(NSIndexSet::staticClass(), "indexSetWithIndex:", 4UL);
    EXPECT_FALSE(objc::cast<NSMutableIndexSet>(single));
    EXPECT_TRUE(single->containsIndex(4));
}

}  // namespace
