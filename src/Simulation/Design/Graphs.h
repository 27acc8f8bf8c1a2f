#pragma once
// The four design graphs: the atlas of maps, a map of stages, a stage's machines, a research tree.
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Research.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
