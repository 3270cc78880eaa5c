#pragma once

#include <vector>

class GameObject;

// Which component classes need which others on the same game object, and which classes a game
// object may hold more than once. Built from one fixed table at the first query, after every class
// is registered: a requirement of class X is entered for X and every registered class derived from
// it, so derived classes inherit it. Read-only afterwards; main thread.

// The required class IDs of a class, ascending and without duplicates (empty when none).
const std::vector<int>& FindRequiredComponents(int classID);
// True for the classes a game object may hold several of (joints other than springs, audio
// sources, skyboxes, script behaviours, network views).
bool DoesComponentAllowMultiple(int classID);
// No component of the class (or a derived one) yet, or the class allows several.
bool CanAddComponentToGameObject(GameObject& gameObject, int classID);

// Drops the tables (engine statics clean-up); the next query builds them again.
void CleanupComponentRequirements();
