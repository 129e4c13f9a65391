# The render fixture in code, as close to ours as Godot's stock nodes allow: rolling ground in
# 4 x 4 height-field chunks, a road with lines, a pond, roadside stones, a barrier, 8 houses,
# 90 trees, 22 rocks, 6 crates, an army truck, 4 towers in the far fog, the sun with a 1024
# shadow map, linear fog 70-320 m, a minimap camera drawing into a 256 x 256 viewport, and the
# driving interface (panels, texts, the minimap, a fuel gauge, pedals). Quits after FRAMES frames.
extends Spatial

var frames_left = 420
var rng_state = 12345

func rnd():
	rng_state = (rng_state * 1103515245 + 12345) % 2147483648
	return float(rng_state) / 2147483648.0

func rrange(a, b):
	return a + (b - a) * rnd()

func hill(x, z):
	return (sin(x * 0.045) * cos(z * 0.038) * 0.5 + 0.5) * (clamp(abs(x) / 30.0, 0.0, 1.0))

var materials = {}

func mat(name, color):
	if materials.has(name):
		return materials[name]
	var m = SpatialMaterial.new()
	m.albedo_color = color
	m.roughness = 1.0
	materials[name] = m
	return m

func part(parent, mesh, size, pos, material, euler = Vector3()):
	var mi = MeshInstance.new()
	mi.mesh = mesh
	mi.scale = size
	mi.translation = pos
	mi.rotation_degrees = euler
	mi.material_override = material
	parent.add_child(mi)
	return mi

var box = CubeMesh.new()
var cyl = CylinderMesh.new()
var cone4 = CylinderMesh.new()
var cone8 = CylinderMesh.new()
var sphere = SphereMesh.new()

func _ready():
	box.size = Vector3(1, 1, 1)
	cyl.top_radius = 0.5
	cyl.bottom_radius = 0.5
	cyl.height = 1
	cyl.radial_segments = 12
	cone4.top_radius = 0.0
	cone4.bottom_radius = 0.5
	cone4.height = 1
	cone4.radial_segments = 4
	cone8.top_radius = 0.0
	cone8.bottom_radius = 0.5
	cone8.height = 1
	cone8.radial_segments = 8
	sphere.radius = 0.5
	sphere.height = 1
	sphere.radial_segments = 7
	sphere.rings = 4
	build_world()
	build_hud()

func build_world():
	var env = Environment.new()
	env.background_mode = Environment.BG_SKY
	var sky = ProceduralSky.new()
	env.background_sky = sky
	env.ambient_light_color = Color(0.55, 0.6, 0.65)
	env.ambient_light_energy = 0.8
	env.fog_enabled = true
	env.fog_color = Color(0.78, 0.86, 0.94)
	env.fog_depth_begin = 70
	env.fog_depth_end = 320
	var we = WorldEnvironment.new()
	we.environment = env
	add_child(we)

	var sun = DirectionalLight.new()
	sun.rotation_degrees = Vector3(-50, -30, 0)
	sun.shadow_enabled = true
	sun.directional_shadow_mode = DirectionalLight.SHADOW_ORTHOGONAL
	sun.directional_shadow_max_distance = 120
	add_child(sun)

	# Ground: 4 x 4 chunks of 13 x 13 samples.
	var extent = 260.0
	var chunks = 4
	var n = 13
	var chunk = extent / chunks
	var grass = mat("Grass", Color(0.36, 0.6, 0.28))
	for cz in range(chunks):
		for cx in range(chunks):
			var cx0 = -extent * 0.5 + chunk * (cx + 0.5)
			var cz0 = -extent * 0.5 + chunk * (cz + 0.5)
			var st = SurfaceTool.new()
			st.begin(Mesh.PRIMITIVE_TRIANGLES)
			for z in range(n - 1):
				for x in range(n - 1):
					var quad = []
					for d in [[0, 0], [1, 0], [1, 1], [0, 1]]:
						var wx = cx0 + (float(x + d[0]) / (n - 1) - 0.5) * chunk
						var wz = cz0 + (float(z + d[1]) / (n - 1) - 0.5) * chunk
						quad.append(Vector3(wx, hill(wx, wz) * 14 - 0.05, wz))
					for i in [0, 1, 2, 0, 2, 3]:
						st.add_vertex(quad[i])
			st.generate_normals()
			var mi = MeshInstance.new()
			mi.mesh = st.commit()
			mi.material_override = grass
			mi.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
			add_child(mi)
	var road = part(self, box, Vector3(9, 0.01, extent), Vector3(0, 0.02, 0), mat("Road", Color(0.3, 0.3, 0.32)))
	road.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
	for i in range(26):
		var line = part(self, box, Vector3(0.25, 0.01, 3), Vector3(0, 0.04, -120 + i * 10), mat("RoadLine", Color(0.95, 0.95, 0.9)))
		line.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
	var pond_mesh = CylinderMesh.new()
	pond_mesh.radial_segments = 16
	part(self, pond_mesh, Vector3(26, 0.1, 18), Vector3(-34, 0.05, 40), mat("Water", Color(0.2, 0.4, 0.6)))
	for i in range(24):
		for side in [-1, 1]:
			part(self, box, Vector3(0.5, 0.6, 0.9), Vector3(side * 5.4, 0.3, -100 + i * 9), mat("Stone", Color(0.85, 0.85, 0.82)))
	part(self, box, Vector3(0.6, 1.4, 0.6), Vector3(-5.4, 0.7, 34), mat("Concrete", Color(0.7, 0.7, 0.7)))
	for i in range(5):
		var c = Color(1, 1, 1) if i % 2 else Color(0.85, 0.15, 0.12)
		part(self, box, Vector3(1.8, 0.22, 0.22), Vector3(-3.6 + i * 1.8, 1.2, 34), mat("Bar%d" % (i % 2), c))
	for i in range(8):
		var side = 1.0 if i % 2 else -1.0
		var h = Spatial.new()
		h.translation = Vector3(side * rrange(14, 22), 0, -60 + i * 17)
		h.rotation_degrees = Vector3(0, rrange(-20, 20) + (-90 if side > 0 else 90), 0)
		add_child(h)
		part(h, box, Vector3(6, 3.2, 5), Vector3(0, 1.6, 0), mat("Wall%d" % int(i % 3 == 0), Color(0.5, 0.6, 0.8) if i % 3 == 0 else Color(0.9, 0.85, 0.75)))
		part(h, cone4, Vector3(8.6, 2.4, 7.2), Vector3(0, 4.4, 0), mat("Roof", Color(0.75, 0.3, 0.25)), Vector3(0, 45, 0))
		part(h, box, Vector3(1.1, 2.0, 0.1), Vector3(0, 1.0, 2.52), mat("Trunk", Color(0.4, 0.28, 0.18)))
	for i in range(90):
		var side = -1.0 if rnd() < 0.5 else 1.0
		var x = side * rrange(9, 70)
		var z = rrange(-110, 120)
		var t = Spatial.new()
		t.translation = Vector3(x, hill(x, z) * 14 - 0.1, z)
		t.scale = Vector3.ONE * rrange(4, 8) / 6.0
		add_child(t)
		var leaves = mat("LeavesLight", Color(0.45, 0.7, 0.3)) if rnd() < 0.4 else mat("Leaves", Color(0.2, 0.45, 0.2))
		part(t, cyl, Vector3(0.45, 2.4, 0.45), Vector3(0, 1.2, 0), mat("Trunk", Color(0.4, 0.28, 0.18)))
		part(t, cone8, Vector3(3.3, 4.2, 3.3), Vector3(0, 3.7, 0), leaves)
		part(t, cone8, Vector3(2.5, 3.0, 2.5), Vector3(0, 5.4, 0), leaves)
	for i in range(22):
		var side = -1.0 if rnd() < 0.5 else 1.0
		var x = side * rrange(7, 45)
		var z = rrange(-90, 110)
		var s = rrange(0.8, 2.4)
		part(self, sphere, Vector3(1.3, 1, 1) * s, Vector3(x, hill(x, z) * 14 + s * 0.2, z), mat("Rock", Color(0.5, 0.48, 0.45)), Vector3(0, rrange(0, 360), 0))
	for i in range(6):
		part(self, box, Vector3(1.2, 1.2, 1.2), Vector3(7.5 + (i % 3) * 1.3, 0.6 + (i / 3) * 1.2, 14), mat("Crate", Color(0.7, 0.5, 0.3)), Vector3(0, i * 7, 0))
	var truck = Spatial.new()
	truck.translation = Vector3(1.8, 0, 8)
	add_child(truck)
	var green = mat("ArmyGreen", Color(0.33, 0.4, 0.24))
	part(truck, box, Vector3(2.3, 0.4, 7.0), Vector3(0, 0.9, 0), mat("Metal", Color(0.3, 0.3, 0.3)))
	part(truck, box, Vector3(2.3, 1.6, 1.9), Vector3(0, 1.9, 2.4), green)
	part(truck, box, Vector3(2.0, 0.7, 0.05), Vector3(0, 2.3, 3.36), mat("Glass", Color(0.6, 0.75, 0.85)))
	part(truck, box, Vector3(2.1, 0.9, 1.0), Vector3(0, 1.5, 3.8), green)
	part(truck, box, Vector3(2.4, 0.6, 4.4), Vector3(0, 1.4, -1.2), green)
	part(truck, cyl, Vector3(2.4, 4.2, 2.4), Vector3(0, 2.1, -1.2), mat("Canvas", Color(0.42, 0.45, 0.3)), Vector3(90, 0, 0))
	for z in [3.2, -1.0, -2.6]:
		for side in [-1, 1]:
			part(truck, cyl, Vector3(1.1, 0.45, 1.1), Vector3(side * 1.15, 0.55, z), mat("Tyre", Color(0.1, 0.1, 0.1)), Vector3(0, 0, 90))
	for i in range(4):
		part(self, box, Vector3(8, 30, 8), Vector3(-20 + i * 14, 15, 240), mat("Concrete", Color(0.7, 0.7, 0.7)))

	var cam = Camera.new()
	cam.fov = 55
	cam.far = 600
	cam.translation = Vector3(-3.5, 5.5, -9)
	add_child(cam)
	cam.look_at_from_position(Vector3(-3.5, 5.5, -9), Vector3(1.5, 1.8, 12), Vector3.UP)
	cam.current = true

var minimap

func build_hud():
	minimap = Viewport.new()
	minimap.size = Vector2(256, 256)
	minimap.render_target_update_mode = Viewport.UPDATE_ALWAYS
	minimap.own_world = false
	add_child(minimap)
	var mcam = Camera.new()
	mcam.projection = Camera.PROJECTION_ORTHOGONAL
	mcam.size = 80
	mcam.far = 300
	mcam.near = 1
	mcam.translation = Vector3(1.8, 120, 8)
	mcam.rotation_degrees = Vector3(-90, 0, 0)
	mcam.current = true
	minimap.add_child(mcam)

	var hud = CanvasLayer.new()
	add_child(hud)
	var panel_color = Color(0.1, 0.12, 0.16, 0.75)
	var font = DynamicFont.new()
	var font_data = DynamicFontData.new()
	font_data.font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
	font.font_data = font_data
	font.size = 24
	hud.add_child(panel(Rect2(14, 14, 190, 46), panel_color))
	hud.add_child(label("12,500", Rect2(62, 14, 130, 46), font))
	hud.add_child(panel(Rect2(395, 14, 170, 50), panel_color))
	hud.add_child(label("01:15", Rect2(395, 14, 170, 50), font))
	hud.add_child(panel(Rect2(395, 66, 170, 8), Color(0.35, 0.85, 0.4)))
	hud.add_child(panel(Rect2(758, 14, 188, 188), panel_color))
	var map = TextureRect.new()
	map.texture = minimap.get_texture()
	map.rect_position = Vector2(766, 22)
	map.rect_size = Vector2(172, 172)
	map.expand = true
	map.stretch_mode = TextureRect.STRETCH_SCALE
	hud.add_child(map)
	hud.add_child(panel(Rect2(846, 110, 12, 12), Color(0.95, 0.25, 0.2)))
	hud.add_child(panel(Rect2(838, 214, 100, 100), panel_color))
	hud.add_child(label("FUEL", Rect2(838, 214, 100, 100), font))
	hud.add_child(panel(Rect2(20, 510, 110, 110), Color(1, 1, 1, 0.3)))
	hud.add_child(panel(Rect2(150, 510, 110, 110), Color(1, 1, 1, 0.3)))
	hud.add_child(panel(Rect2(840, 480, 96, 140), Color(0.3, 0.85, 0.35, 0.5)))
	hud.add_child(label("GAS", Rect2(840, 480, 96, 140), font))
	hud.add_child(panel(Rect2(730, 510, 96, 110), Color(0.9, 0.25, 0.2, 0.5)))
	hud.add_child(label("BRAKE", Rect2(730, 510, 96, 110), font))

func panel(r, color):
	var p = ColorRect.new()
	p.color = color
	p.rect_position = r.position
	p.rect_size = r.size
	return p

func label(text, r, font):
	var l = Label.new()
	l.text = text
	l.rect_position = r.position
	l.rect_size = r.size
	l.align = Label.ALIGN_CENTER
	l.valign = Label.VALIGN_CENTER
	l.add_font_override("font", font)
	return l

func _process(_delta):
	frames_left -= 1
	if frames_left == 60 and OS.get_environment("FIXTURE_SHOT") != "":
		var img = get_viewport().get_texture().get_data()
		img.flip_y()
		img.save_png(OS.get_environment("FIXTURE_SHOT"))
	if frames_left <= 0:
		get_tree().quit()
