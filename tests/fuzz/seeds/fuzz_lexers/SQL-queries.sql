-- Helo wrold: a line coment
SELECT id, Name, COUNT(*) AS total -- trailing coment
FROM users u
  INNER JOIN orders o ON o.user_id = u.id
WHERE u.created_at > '2020-01-01' AND price >= 1.5e-3
GROUP BY id ORDER BY total DESC LIMIT 10;
create table Products (id serial primary key, title varchar(80) not null, amount numeric(10, 2));
insert into t values (1, 'it''s a mispeled word', NULL);
select "Quoted Name", `back tick`, [bracket name], arr[1], x::int, @var, @@version, :param, $1 from v$session;
update t set a := 2 where b = ? ;
/* block coment */ select 1 / 2;
