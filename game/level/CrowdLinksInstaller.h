// Connects the crowd to the level it runs in: the controller, the generator's finish points,
// the zombies and the targets its bullets hit.
#pragma once

/// Installs the crowd's links for the level scene; the level controller calls it when created.
void InstallCrowdLinks();
