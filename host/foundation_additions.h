#pragma once
// What the app adds to Foundation's classes: NSString's JSONDictionary and NSDictionary's stringForKey:.
namespace host {

// Adds each addition this host does not lack; ones already there stay as they are.
void addFoundationAdditions();

}  // namespace host
